#pragma once
// Where a level stands, as its board sees it. The level decides it after each settle; the
// board puts it back to playing when an item (five more moves) is had, and follows it at
// the end of every move. The numbers are the ones tools report.
enum class LevelState {
    PLAYING = 0,       // targets and moves left
    TARGETS_MET = 1,   // won: the end-of-level bonus runs, then the win dialog
    OUT_OF_MOVES = 2,  // the extra-moves offer is open
    LOST = 3,
};
