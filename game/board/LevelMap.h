#pragma once
// What the board reads from a level's TMX map: the drawn tile layers, the
// "element" group and the numbered obstruction groups, each object placed on
// its cell with its own properties. Tiled's object attributes (its id, name,
// size) are not level properties: a piece without an "id" property is empty.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/scene/TMXTiledMap.h"
#include "game/board/BoardGeometry.h"
#include "game/board/rules/LevelObject.h"

struct LevelMap {
    engine::RefPtr<engine::TMXTiledMap> tileNode;
    engine::ValueMap elementProps;
    std::vector<LevelObject> elementObjects;
    // "obstruction_1", "obstruction_2", ... up to the first missing number,
    // without the groups whose "isVisible" is "false".
    std::vector<std::vector<LevelObject>> obstructionGroups;
};

// False (with a log line) when the file or its "element" group is missing.
// Objects off the 11 x 11 grid are left out, and of two pieces on the same
// cell only the later is kept; both get a log line. Obstacles on one cell stack.
bool loadLevelMap(const std::string& file, LevelMap& out);

// Why `file` cannot be played as a level map: the loader's log lines for it (file, what is
// wrong and, for a file that is not well-formed XML, the line), joined; empty when it loads.
// The lines are still logged as usual.
std::string levelMapError(const std::string& file);
