#pragma once
// What the board's own rules say about a board built from a map, gathered once and shared by
// the answers (LevelAnswers.h) and the problems (LevelProblems.h).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardGeometry.h"
#include "game/board/MapLayer.h"
#include "game/board/MoveEvaluation.h"

using CellSet = std::array<bool, board::kCells>;
using board::Cell;

// The level's real board from `mapFile` (null when it cannot be built), with the loader's
// log lines for the map (objects off the grid, two pieces on a cell, why it failed).
struct BuiltBoard {
    engine::RefPtr<MapLayer> board;
    std::vector<std::string> log;
    // The log lines joined, or a plain reason when there are none.
    std::string error() const;
};
BuiltBoard buildBoard(const std::string& mapFile, int level);

struct ObstacleFact {
    Cell cell;
    int id = 0;
    int special = 0;         // Obstruction::SpecialType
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

// Asks the board; the refill question takes the obstacles that can break off this board, so
// it comes last and the board is spent for other questions about obstacles.
BoardFacts gatherFacts(MapLayer& b, int level);
