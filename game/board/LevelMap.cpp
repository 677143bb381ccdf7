#include "game/board/LevelMap.h"

#include "engine/base/Log.h"
#include "engine/scene/TMXObjectGroup.h"
#include "engine/scene/TMXTiledMap.h"

using namespace engine;

bool loadLevelMap(const std::string& file, LevelMap& out) {
    TMXTiledMap* map = TMXTiledMap::create(file);
    if (!map) {
        log("level map \"%s\" cannot be read", file.c_str());
        return false;
    }
    const TMXObjectGroup* elements = map->getObjectGroup("element");
    if (!elements) {
        log("level map \"%s\" has no \"element\" group", file.c_str());
        return false;
    }
    out.tileNode = map;
    out.elementProps = elements->getProperties();
    out.elementObjects = elements->getObjects();
    out.obstructionGroups.clear();
    for (int n = 1;; ++n) {
        const TMXObjectGroup* group = map->getObjectGroup("obstruction_" + std::to_string(n));
        if (!group) break;  // numbering ends at the first gap
        if (group->getProperty("isVisible").asString() == "false") continue;
        out.obstructionGroups.push_back(group->getObjects());
    }
    return true;
}
