#pragma once
// The board grid: 11 x 11 cells of 64 units, row 0 at the bottom, column 0 at
// the left; a cell's centre is (64 * col, 64 * row) in board coordinates.
#include <cmath>
#include <compare>

#include "engine/base/Types.h"

namespace board {

constexpr int kRows = 11;
constexpr int kCols = 11;
constexpr int kCells = kRows * kCols;
constexpr float kCellSize = 64.f;

// One cell of the grid, as (row, column).
struct Cell {
    int row = 0;
    int col = 0;
    auto operator<=>(const Cell&) const = default;
};
// No cell: an unpaired warp gate's partner.
inline constexpr Cell kNoCell{-1, -1};

inline bool onGrid(int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kCols;
}
inline bool onGrid(Cell cell) {
    return onGrid(cell.row, cell.col);
}
inline int cellIndex(int row, int col) {
    return row * kCols + col;
}
inline int cellIndex(Cell cell) {
    return cellIndex(cell.row, cell.col);
}
inline engine::Vec2 cellCentre(int row, int col) {
    return engine::Vec2(kCellSize * col, kCellSize * row);
}

// A map object's cell from its reported position (origin at the map's lower
// left): row = y / 64 + 1.5 and column = x / 64 + 0.5, truncated toward zero.
// A coordinate that is not finite, or too far out to be any cell, gives -1.
inline int truncatedLine(float v) {
    return std::isfinite(v) && std::fabs(v) < 1e6f ? static_cast<int>(v) : -1;
}
inline int rowOfY(float y) {
    return truncatedLine(y / kCellSize + 1.5f);
}
inline int colOfX(float x) {
    return truncatedLine(x / kCellSize + 0.5f);
}

// The point (-1, -1) in a move queue stands for one pass of waiting.
inline const engine::Vec2 kWaitSlot(-1, -1);
inline bool isWaitSlot(const engine::Vec2& p) {
    return p.x == -1 && p.y == -1;
}

}  // namespace board
