#pragma once
// The rule problems of a level's board, in words: lines at the start, no move, cells no
// piece can reach, obstacles buried under ones that never break, targets that cannot be met
// and a tutorial's guided swap that is not a move. The level bot prints them with its verdict;
// berrytrek-levelcheck lists them as "problems".
#include <string>
#include <vector>

#include "BoardFacts.h"

// `b` is the board `f` was gathered from (its pieces and target are read; its obstacles come
// from `f`).
std::vector<std::string> levelProblems(const LevelBoard& b, const BoardFacts& f);
