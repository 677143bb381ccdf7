#pragma once
// Which removed piece breaks an obstacle, the map's "eliminateType". A number the map gives
// that is not named here never breaks it by a match, as BREAK_NEVER does.
namespace board {

enum EliminateType : int {
    BREAK_OWN_CELL = 0,       // the piece in its own cell
    BREAK_ANY_NEIGHBOUR = 1,  // a piece in any of the four cells beside it
    BREAK_NEVER = 3,
    // The piece beyond one edge of its cell (a wall breaks from the side it stands on).
    BREAK_TOP_EDGE = 4,
    BREAK_RIGHT_EDGE = 5,
    BREAK_BOTTOM_EDGE = 6,
    BREAK_LEFT_EDGE = 7,
};

}  // namespace board
