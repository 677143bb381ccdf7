#pragma once
// The board grid: 11 x 11 cells of 64 units, row 0 at the bottom, column 0 at
// the left; a cell's centre is (64 * col, 64 * row) in board coordinates.
#include "engine/base/Types.h"

namespace board {

constexpr int kRows = 11;
constexpr int kCols = 11;
constexpr int kCells = kRows * kCols;
constexpr float kCellSize = 64.f;

inline bool onGrid(int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kCols;
}
inline int cellIndex(int row, int col) {
    return row * kCols + col;
}
inline engine::Vec2 cellCentre(int row, int col) {
    return engine::Vec2(kCellSize * col, kCellSize * row);
}

// The point (-1, -1) in a move queue stands for one pass of waiting.
inline const engine::Vec2 kWaitSlot(-1, -1);
inline bool isWaitSlot(const engine::Vec2& p) {
    return p.x == -1 && p.y == -1;
}

}  // namespace board
