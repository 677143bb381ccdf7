#pragma once
// One object of a level map's "element" or obstruction group, placed on its cell with its
// own properties: what the board is built from.
#include "engine/base/Value.h"
#include "game/board/BoardGeometry.h"

struct LevelObject {
    board::Cell cell;
    engine::ValueMap properties;
};
