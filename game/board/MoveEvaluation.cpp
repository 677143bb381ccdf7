/*
 * Decides what a swap or a cascade does, working on plain cell values and changing no board.
 * swappedGrid builds the grid after a swap, and evaluateSwap judges that grid: findLines collects
 * runs, broken obstacles and new specials, and swapCombination names what the two pieces do
 * together. The order matters, because evaluateSwap expects pieces that have already traded
 * places. sameType is the one test of whether a piece can join a run.
 */
#include "game/board/MoveEvaluation.h"

#include <utility>

#include "game/board/rules/Piece.h"

namespace board {

namespace {
// Looks at the matched cell itself and its four side neighbours; diagonals and cells off the grid
// are skipped. matchBreaksObstacle then decides by direction.
void hitObstaclesAround(const GridState& grid, int row, int col, LineMatch& out) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            int r = row + dr, c = col + dc;
            if ((dr && dc) || !onGrid(r, c)) continue;
            EliminateType t = grid[cellIndex(r, c)].topEliminateType;
            if (t != CellState::kNoObstacle && matchBreaksObstacle(dr, dc, t))
                out.obstacleHit[cellIndex(r, c)] = true;
        }
}
}  // namespace

bool sameType(const GridState& grid, int row, int col, int type) {
    // Type 0 matches nothing, not even another 0, so colourless pieces never form a run. The grid
    // check is also what ends a run at the edge.
    if (type == 0 || !onGrid(row, col)) return false;
    const CellState& s = grid[cellIndex(row, col)];
    return !s.stopped && s.type == type;
}

bool matchBreaksObstacle(int dRow, int dCol, EliminateType t) {
    if (dRow == 0 && dCol == 0) return t == BREAK_OWN_CELL;
    if (t == BREAK_ANY_NEIGHBOUR) return true;
    // A side-only obstacle breaks from the one side it faces.
    return (dRow == 1 && t == BREAK_BOTTOM_EDGE) || (dRow == -1 && t == BREAK_TOP_EDGE) ||
           (dCol == 1 && t == BREAK_LEFT_EDGE) || (dCol == -1 && t == BREAK_RIGHT_EDGE);
}

LineMatch findLines(const GridState& grid, Swap swap) {
    LineMatch out;
    for (int i = 0; i < kCells; ++i)
        out.marked[i] = grid[i].marked;
    // Counts the start cell too. It gives 0 when that cell is stopped or has no colour, because
    // the first test already fails.
    auto runLength = [&](int row, int col, int dRow, int dCol) {
        int t = grid[cellIndex(row, col)].type, n = 0;
        while (sameType(grid, row + n * dRow, col + n * dCol, t))
            ++n;
        return n;
    };
    // The piece that takes the new special: the first swapped cell of the run, else the run's first piece.
    auto specialHolder = [&](int row, int col, int dRow, int dCol, int length) {
        for (int i = 0; i < length; ++i) {
            const Cell cell{row + i * dRow, col + i * dCol};
            if (cell == swap.a || cell == swap.b) return cellIndex(cell);
        }
        return cellIndex(row, col);
    };
    // Marks the run and returns how many of its pieces were marked before it. The count needs its
    // own loop ahead of the marking, or it would include the run's own marks.
    auto take = [&](int row, int col, int dRow, int dCol, int length) {
        int alreadyMarked = 0;
        for (int i = 0; i < length; ++i)
            alreadyMarked += out.marked[cellIndex(row + i * dRow, col + i * dCol)] ? 1 : 0;
        for (int i = 0; i < length; ++i) {
            out.marked[cellIndex(row + i * dRow, col + i * dCol)] = true;
            hitObstaclesAround(grid, row + i * dRow, col + i * dCol, out);
        }
        ++out.runs;
        return alreadyMarked;
    };
    // Rows: four in a row makes a column line, five a colour bomb, unless a run took a piece already.
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col <= kCols - 3; ++col) {
            // A long run is met again from its later cells: five from column 0 are seen as 5, then
            // 4, then 3. The first pass marks them all, so the later ones count as taken and leave
            // no second special, though runs goes up to 3.
            int length = runLength(row, col, 0, 1);
            if (length < 3) continue;
            bool taken = take(row, col, 0, 1, length) > 0;
            if (length >= 4 && !taken)
                out.newSpecial[specialHolder(row, col, 0, 1, length)] =
                    length == 4 ? COLUMN_LINE : COLOUR_BOMB;
        }
    // Columns: crossing one row run makes an area bomb.
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row <= kRows - 3; ++row) {
            int length = runLength(row, col, 1, 0);
            if (length < 3) continue;
            int alreadyMarked = take(row, col, 1, 0, length);
            // Rows are done first, so a marked piece here usually means a crossing: three with one
            // marked make an area bomb, while three with none marked leave nothing. Two or more
            // marked pieces give no special. If a row run chose the same cell for its special, the
            // column's replaces it.
            int kind = 0;
            if (length == 3 && alreadyMarked == 1) kind = AREA_BOMB;
            if (length == 4 && alreadyMarked <= 1) kind = alreadyMarked == 0 ? ROW_LINE : AREA_BOMB;
            if (length >= 5 && alreadyMarked <= 1) kind = COLOUR_BOMB;
            if (kind) out.newSpecial[specialHolder(row, col, 1, 0, length)] = kind;
        }
    return out;
}

Combination swapCombination(const CellState& a, const CellState& b) {
    auto isLine = [](const CellState& s) { return s.effect == COLUMN_LINE || s.effect == ROW_LINE; };
    auto either = [&](int x, int y) {
        return (a.effect == x && b.effect == y) || (a.effect == y && b.effect == x);
    };
    if (isLine(a) && isLine(b)) return Combination::LINE_CROSS;
    if (either(COLUMN_LINE, AREA_BOMB)) return Combination::THREE_COLUMNS;
    if (either(ROW_LINE, AREA_BOMB)) return Combination::THREE_ROWS;
    if (a.effect == AREA_BOMB && b.effect == AREA_BOMB) return Combination::AREA_PAIR;
    bool bombA = a.effect == COLOUR_BOMB, bombB = b.effect == COLOUR_BOMB;
    // One colour bomb combines with a plain piece as well as with a line or an area bomb, but not
    // with a collectable, which falls through to NONE.
    if (bombA != bombB && !a.collectable && !b.collectable) return Combination::COLOUR_OF_PIECE;
    if (bombA && bombB) return Combination::CLEAR_ALL;
    return Combination::NONE;
}

// The grid is a copy, so the caller's own stays as it was. Piece fields always trade places;
// obstacle fields stay with their cell unless the top obstacle moves.
GridState swappedGrid(GridState grid, Swap swap) {
    CellState& a = grid[cellIndex(swap.a)];
    CellState& b = grid[cellIndex(swap.b)];
    std::swap(a.piece, b.piece);
    std::swap(a.type, b.type);
    std::swap(a.effect, b.effect);
    std::swap(a.marked, b.marked);
    std::swap(a.collectable, b.collectable);
    if (a.topMoves && b.topMoves) {
        std::swap(a.stopped, b.stopped);
        std::swap(a.topEliminateType, b.topEliminateType);
    } else if (a.topMoves || b.topMoves) {
        // Only one side has a moving obstacle: its fields overwrite those of the other cell, and
        // the cell it leaves is set to have no obstacle.
        CellState& from = a.topMoves ? a : b;
        CellState& to = a.topMoves ? b : a;
        to.stopped = from.stopped;
        to.topEliminateType = from.topEliminateType;
        to.topMoves = true;
        from.stopped = from.topMoves = false;
        from.topEliminateType = CellState::kNoObstacle;
    }
    return grid;
}

SwapOutcome evaluateSwap(const GridState& swapped, Swap swap) {
    const CellState& a = swapped[cellIndex(swap.a)];
    const CellState& b = swapped[cellIndex(swap.b)];
    SwapOutcome out;
    out.lines = findLines(swapped, swap);
    // The flags are read after the swap, so an obstacle that travelled with its piece counts at
    // its new cell.
    if (!a.stopped && !b.stopped) out.combination = swapCombination(a, b);
    return out;
}

}  // namespace board
