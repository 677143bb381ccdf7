#pragma once
// What the board reads from a level's TMX map: the drawn tile layers, the
// "element" group and the numbered obstruction groups, each object as one
// value map of its position ("x", "y", origin at the map's lower left) and
// properties.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/scene/TMXTiledMap.h"

struct LevelMap {
    engine::RefPtr<engine::TMXTiledMap> tileNode;
    engine::ValueMap elementProps;
    engine::ValueVector elementObjects;
    // "obstruction_1", "obstruction_2", ... up to the first missing number,
    // without the groups whose "isVisible" is "false".
    std::vector<engine::ValueVector> obstructionGroups;
};

// False (with a log line) when the file or its "element" group is missing.
bool loadLevelMap(const std::string& file, LevelMap& out);
