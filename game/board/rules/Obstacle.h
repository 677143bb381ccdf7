#pragma once
// Everything on a cell that is not a piece, as the rules see it: blockers, covers, walls,
// warp gates, creators, collectors, the jumping monster and the colour changer. One set of
// flags that the swap, match and fall rules read; a kind says which cell behaviour it has.
#include "game/board/BoardGeometry.h"
#include "game/board/EliminateType.h"

namespace board {

enum SpecialType : int {
    PLAIN_OBSTACLE = 0,
    WARP_GATE = 1,
    COLLECTOR = 2,
    CREATOR = 3,
    WALL_TOP = 4,
    WALL_RIGHT = 5,
    WALL_BOTTOM = 6,
    WALL_LEFT = 7,
    JUMP_MONSTER = 8,
};
// Any other number the map gives is a gate that pairs with nothing.
enum GateType : int { NO_GATE = 0, EXIT = 1, ENTRY = 2 };
// The obstacle that changes its piece's colour every turn.
inline constexpr int kColourChangerId = 12;

struct Obstacle {
    int uid = 0;  // who it is, for whoever draws it
    int id = 0;
    EliminateType eliminateType = BREAK_OWN_CELL;
    bool canEliminatedByEffect = false;
    bool canThrough = false;
    bool canMove = false;
    bool protectElement = false;
    bool stopElement = false;
    bool canDown = false;
    bool marked = false;
    SpecialType specialType = PLAIN_OBSTACLE;
    int zorder = 0;
    // A warp gate's partner: the exit's cell for an entry gate, the entry's for an exit gate.
    GateType gateType = NO_GATE;
    Cell exitCell = kNoCell;
    Cell entryCell = kNoCell;

    // Whether a match (on or beside it) or a special's strike can ever break it.
    bool canBreak() const;
};

// The flags of a kind with a behaviour of its own (a warp gate, a collector, a creator, the
// jumping monster), which the map does not set; any other kind: a plain obstacle's defaults,
// for the map's properties to fill.
Obstacle flagsOfKind(SpecialType kind);

}  // namespace board
