#pragma once
// The board's match decisions over plain values: which pieces a swap lines up,
// which obstacles those matches break, which special each run leaves and what two
// swapped pieces do together. The board applies these to its pieces; tools ask the
// same functions about a swap without playing it.
#include <array>

#include "game/board/BoardGeometry.h"
#include "game/board/EliminateType.h"

namespace board {

// What the match rules read of one cell.
struct CellState {
    bool piece = false;  // a piece with a picture (not an empty cell)
    int type = 0;        // colour; 0 for none (a colour bomb, a collectable)
    int effect = 0;      // EliminateElement::Effect
    bool marked = false;
    bool collectable = false;
    bool stopped = false;                          // the top obstacle stops the piece from matching
    bool topMoves = false;                         // the top obstacle travels with its piece in a swap
    EliminateType topEliminateType = kNoObstacle;  // how the top obstacle breaks; kNoObstacle for none
    static constexpr auto kNoObstacle = static_cast<EliminateType>(-1);
};
using GridState = std::array<CellState, kCells>;

// The runs of one match pass.
struct LineMatch {
    std::array<bool, kCells> marked{};       // pieces that go (earlier marks included)
    std::array<int, kCells> newSpecial{};    // the special a run leaves on the cell; 0 for none
    std::array<bool, kCells> obstacleHit{};  // cells whose top obstacle the matches break
    int runs = 0;
    bool any() const { return runs > 0; }
};

// A player's swap of the pieces of two neighbouring cells; ordered row, column, row, column.
struct Swap {
    Cell a, b;
    auto operator<=>(const Swap&) const = default;
};
// A cascade: no swapped cells take a run's special.
inline constexpr Swap kNoSwap{kNoCell, kNoCell};

// What two swapped pieces do together.
enum class Combination { NONE, LINE_CROSS, THREE_COLUMNS, THREE_ROWS, AREA_PAIR, COLOUR_OF_PIECE, CLEAR_ALL };

// What a player's swap does: its runs and what the two pieces do together.
struct SwapOutcome {
    LineMatch lines;
    Combination combination = Combination::NONE;
    // The board keeps a swap that removes something and sends any other back.
    bool kept() const { return lines.any() || combination != Combination::NONE; }
};

bool sameType(const GridState& grid, int row, int col, int type);
// A match on (row, col) breaks the top obstacle of the cell (dRow, dCol) away from it.
bool matchBreaksObstacle(int dRow, int dCol, EliminateType eliminateType);
// Every run of three or more along rows, then along columns; the swap's cells take a run's
// special.
LineMatch findLines(const GridState& grid, Swap swap = kNoSwap);
Combination swapCombination(const CellState& a, const CellState& b);
// The grid once the pieces of the swap's cells trade places; a top obstacle that moves with
// its piece goes along (what lay beneath it is not known here).
GridState swappedGrid(GridState grid, Swap swap);
// The swap judged on the grid after it (swappedGrid); two pieces do nothing together when
// either is stopped.
SwapOutcome evaluateSwap(const GridState& swapped, Swap swap);

}  // namespace board
