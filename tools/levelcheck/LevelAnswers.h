#pragma once
// What the board's own rules say about a level map, for the level tools: the lines that stand
// at the start, the swaps the board keeps, whether the game's move search finds one, the cells
// no creator can refill, which obstacles can break and what a tutorial's guided swap does.
#include <string>

// One line of JSON (docs/levels.md); a map the board cannot be built from gives
// {"map": ..., "error": ...}. `level` picks the tutorial guide.
std::string levelAnswers(const std::string& mapFile, int level);
