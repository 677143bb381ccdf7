#pragma once
// What the board's own rules say about a board built from a map, gathered once and shared by
// the answers (LevelAnswers.h) and the problems (LevelProblems.h). The board is the rules'
// plain state: no scene is made to ask it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "game/board/BoardGeometry.h"
#include "game/board/MoveEvaluation.h"
#include "game/board/rules/BoardRules.h"

using CellSet = std::array<bool, board::kCells>;
using board::Cell;

// A level's board as its rules hold it, with the map's "element" properties (moves, target,
// weights) that the rules do not keep.
struct LevelBoard {
    board::BoardRules rules;
    engine::ValueMap elementProps;
};

// The level's board from `mapFile` (none when the map cannot be read), with the loader's log
// lines for the map (objects off the grid, two pieces on a cell, why it failed).
struct BuiltBoard {
    std::optional<LevelBoard> board;
    std::vector<std::string> log;
    // The log lines joined, or a plain reason when there are none.
    std::string error() const;
};
BuiltBoard buildBoard(const std::string& mapFile);

struct ObstacleFact {
    Cell cell;
    int id = 0;
    board::SpecialType special = board::PLAIN_OBSTACLE;
    bool breakable = false;  // a match or a strike can break it
    bool reachable = false;  // nothing that never breaks lies above it
};

// A tutorial's guided swap as the board takes it.
struct GuideFact {
    Cell from, to;
    std::vector<Cell> empty;  // guide cells that hold no piece
    int allowed = 0;          // canMoveElement's code
    board::SwapOutcome outcome;
    std::array<int, 2> effects{};  // the specials of the two pieces
};

struct BoardFacts {
    // Every line of three or more as the board stands, the colours under locks counted too:
    // a lock opened later must not uncover a line.
    CellSet startLines{};
    // Each pair of neighbours once (upwards, rightwards) that the board lets swap and keeps.
    std::vector<board::Swap> moves;
    bool hintFindsMove = false;
    std::vector<ObstacleFact> obstacles;  // bottom first on every cell
    std::optional<GuideFact> guide;
    // Cells that take pieces but that no creator reaches, once every obstacle that can break has
    // gone (a blocker delays a refill, it does not seal it).
    CellSet starved{};
};

// Asks the board; `level` picks the tutorial guide. The board is left as it was.
BoardFacts gatherFacts(const LevelBoard& b, int level);
