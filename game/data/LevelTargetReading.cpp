// TTDataManager's reading of level targets from the level maps.
#include "engine/base/Log.h"
#include "engine/scene/TMXObjectGroup.h"
#include "engine/scene/TMXTiledMap.h"
#include "game/data/TTDataManager.h"

// Finds a level's targets in the "target" property of its map's "element" group. The overload
// taking a level number loads that map and passes it to this one; a missing group or map gives no
// targets.
LevelTargets TTDataManager::getLevelTarget(const engine::TMXTiledMap& map) const {
    const engine::TMXObjectGroup* elements = map.getObjectGroup("element");
    if (!elements) return {};
    return parseLevelTargets(elements->getProperty("target").asString());
}

LevelTargets TTDataManager::getLevelTarget(int level) const {
    engine::RefPtr<engine::TMXTiledMap> map(engine::TMXTiledMap::create(levelMapFile(level)));
    if (!map) {
        engine::log("level %d: no targets to show, its map cannot be read", level);
        return {};
    }
    return getLevelTarget(*map);
}
