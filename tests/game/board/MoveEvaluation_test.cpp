#include <gtest/gtest.h>

#include "BoardStage.h"
#include "game/board/MoveEvaluation.h"

using namespace board;

namespace {
using E = EliminateElement;

CellState piece(int type, int effect = 0) {
    CellState s;
    s.piece = true;
    s.type = type;
    s.effect = effect;
    return s;
}
}  // namespace

// What a tool reads off a copy of the grid is what the board then does with the same cells.
TEST(MoveEvaluation, AgreesWithTheBoardAndLeavesItAlone) {
    Grid g = Grid::noLines();
    g.run(4, 2, 4, "7").set(5, 5, "7").set(5, 4, "7").set(6, 4, "7");
    BoardStage s(mapOf(g));
    GridState grid = s.board->gridState();
    // The swap of (5, 5) onto (4, 5) finishes a row of four with an L through column 4.
    std::swap(grid[cellIndex(5, 5)], grid[cellIndex(4, 5)]);
    LineMatch lines = findLines(grid, {{4, 5}, {5, 5}});
    const auto& pieces = s.board->rules.state.pieces;
    for (int i = 0; i < kCells; ++i)
        EXPECT_FALSE(pieces[i].marked) << "cell " << i;

    s.board->exchange(5, 5, 4, 5);
    ASSERT_TRUE(s.board->eliminate(4, 5, 5, 5));
    for (int c = 2; c <= 5; ++c)
        EXPECT_TRUE(lines.marked[cellIndex(4, c)]) << c;
    EXPECT_TRUE(lines.marked[cellIndex(5, 4)] && lines.marked[cellIndex(6, 4)]);
    // The row of four leaves its line on the swapped piece, the column crossing it an area bomb.
    EXPECT_EQ(lines.newSpecial[cellIndex(4, 5)], E::COLUMN_LINE);
    EXPECT_EQ(lines.newSpecial[cellIndex(4, 4)], E::AREA_BOMB);
    EXPECT_EQ(s.token(4, 5), "7|") << s.text();
    EXPECT_EQ(s.token(4, 4), "7*") << s.text();
    // New specials stay on the board; every other piece the evaluation took, the board took.
    for (int i = 0; i < kCells; ++i)
        if (!lines.newSpecial[i] && s.board->rules.state.exists[i]) {
            EXPECT_EQ(pieces[i].marked, lines.marked[i]) << "cell " << i;
        }
}

TEST(MoveEvaluation, StoppedPiecesAndEmptyCellsMakeNoLine) {
    GridState grid;
    for (int c = 0; c < 3; ++c)
        grid[cellIndex(2, c)] = piece(3);
    EXPECT_TRUE(findLines(grid).any());
    grid[cellIndex(2, 1)].stopped = true;
    EXPECT_FALSE(findLines(grid).any());
    grid[cellIndex(2, 1)] = CellState{};
    EXPECT_FALSE(findLines(grid).any());
}

TEST(MoveEvaluation, WhichObstaclesAMatchBreaks) {
    struct Case {
        int dRow, dCol, eliminateType;
        bool breaks;
    } cases[] = {
        {0, 0, 0, true}, {0, 0, 1, false}, {1, 0, 1, true},   {-1, 0, 1, true},
        {0, 1, 1, true}, {1, 0, 6, true},  {-1, 0, 6, false}, {-1, 0, 4, true},
        {0, 1, 7, true}, {0, -1, 5, true}, {0, 1, 5, false},  {1, 0, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchBreaksObstacle(c.dRow, c.dCol, static_cast<EliminateType>(c.eliminateType)), c.breaks)
            << c.dRow << "," << c.dCol << " type " << c.eliminateType;

    GridState grid;
    for (int c = 0; c < 3; ++c)
        grid[cellIndex(2, c)] = piece(3);
    grid[cellIndex(3, 1)].topEliminateType = BREAK_ANY_NEIGHBOUR;  // above the run
    grid[cellIndex(3, 2)].topEliminateType = BREAK_TOP_EDGE;       // above, but breaks from its top only
    LineMatch lines = findLines(grid);
    EXPECT_TRUE(lines.obstacleHit[cellIndex(3, 1)]);
    EXPECT_FALSE(lines.obstacleHit[cellIndex(3, 2)]);
}

TEST(MoveEvaluation, WhatTwoSwappedPiecesDoTogether) {
    CellState jar = piece(0);
    jar.collectable = true;
    struct Case {
        CellState a, b;
        Combination expected;
    } cases[] = {
        {piece(1, E::COLUMN_LINE), piece(2, E::ROW_LINE), Combination::LINE_CROSS},
        {piece(1, E::AREA_BOMB), piece(2, E::COLUMN_LINE), Combination::THREE_COLUMNS},
        {piece(1, E::ROW_LINE), piece(2, E::AREA_BOMB), Combination::THREE_ROWS},
        {piece(1, E::AREA_BOMB), piece(2, E::AREA_BOMB), Combination::AREA_PAIR},
        {piece(0, E::COLOUR_BOMB), piece(2), Combination::COLOUR_OF_PIECE},
        {piece(0, E::COLOUR_BOMB), jar, Combination::NONE},
        {piece(0, E::COLOUR_BOMB), piece(0, E::COLOUR_BOMB), Combination::CLEAR_ALL},
        {piece(1, E::COLUMN_LINE), piece(2), Combination::NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(swapCombination(c.a, c.b), c.expected) << c.a.effect << "+" << c.b.effect;
        EXPECT_EQ(swapCombination(c.b, c.a), c.expected) << c.b.effect << "+" << c.a.effect;
    }
}

// A swap judged on a copy: a lock that moves with its piece (a loose vine) goes along and keeps
// the piece out of the row it lands in.
TEST(MoveEvaluation, ASwapCarriesAMovingLockAlong) {
    GridState grid;
    grid[cellIndex(2, 0)] = piece(3);
    grid[cellIndex(2, 1)] = piece(3);
    grid[cellIndex(3, 2)] = piece(3);
    grid[cellIndex(3, 2)].stopped = grid[cellIndex(3, 2)].topMoves = true;
    grid[cellIndex(3, 2)].topEliminateType = BREAK_OWN_CELL;
    grid[cellIndex(2, 2)] = piece(4, E::ROW_LINE);
    const GridState after = swappedGrid(grid, {{3, 2}, {2, 2}});
    EXPECT_TRUE(after[cellIndex(2, 2)].stopped && after[cellIndex(2, 2)].topMoves);
    EXPECT_EQ(after[cellIndex(2, 2)].topEliminateType, BREAK_OWN_CELL);
    EXPECT_FALSE(after[cellIndex(3, 2)].stopped || after[cellIndex(3, 2)].topMoves);
    EXPECT_EQ(after[cellIndex(3, 2)].topEliminateType, CellState::kNoObstacle);
    EXPECT_FALSE(evaluateSwap(after, {{3, 2}, {2, 2}}).kept());
    // Without the lock the same swap finishes the row of three.
    grid[cellIndex(3, 2)].stopped = grid[cellIndex(3, 2)].topMoves = false;
    EXPECT_TRUE(evaluateSwap(swappedGrid(grid, {{3, 2}, {2, 2}}), {{3, 2}, {2, 2}}).kept());
}
