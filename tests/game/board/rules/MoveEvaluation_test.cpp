/*
 * Tests the board rules on plain grid values, without nodes or a scene. findLines looks for runs
 * and the obstacles they hit, swapCombination names what two special pieces do together, and
 * swappedGrid followed by evaluateSwap judges a move. The last two belong in that order, since
 * evaluateSwap is given the grid as it stands after the swap.
 */
#include <gtest/gtest.h>

#include "game/board/MoveEvaluation.h"
#include "game/board/rules/Piece.h"

using namespace board;

namespace {
// The piece flag has to be set by hand, because a default CellState stands for an empty cell.
CellState piece(int type, int effect = 0) {
    CellState s;
    s.piece = true;
    s.type = type;
    s.effect = effect;
    return s;
}
}  // namespace

TEST(MoveEvaluation, StoppedPiecesAndEmptyCellsMakeNoLine) {
    GridState grid;
    for (int c = 0; c < 3; ++c)
        grid[cellIndex(2, c)] = piece(3);
    EXPECT_TRUE(findLines(grid).any());
    // The middle piece keeps its colour but no longer counts, and the one left on each side is too
    // short for a line.
    grid[cellIndex(2, 1)].stopped = true;
    EXPECT_FALSE(findLines(grid).any());
    // Replaces the whole cell, so the stopped flag goes too and the line now fails for want of a
    // piece.
    grid[cellIndex(2, 1)] = CellState{};
    EXPECT_FALSE(findLines(grid).any());
}

TEST(MoveEvaluation, WhichObstaclesAMatchBreaks) {
    // Type 0 answers to a match on its own cell, and type 1 to its neighbours but not to its own
    // cell. Types 5 and 6 depend on the side: 6 breaks at row offset 1 and not at -1, 5 at column
    // offset -1 and not at 1.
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
    // Both obstacles touch the run from above, so it meets their lower edge; their break type
    // alone makes the difference.
    LineMatch lines = findLines(grid);
    EXPECT_TRUE(lines.obstacleHit[cellIndex(3, 1)]);
    EXPECT_FALSE(lines.obstacleHit[cellIndex(3, 2)]);
}

TEST(MoveEvaluation, WhatTwoSwappedPiecesDoTogether) {
    // A collectable piece offers a colour bomb no colour to clear, so that pair gives NONE where
    // an ordinary piece gives COLOUR_OF_PIECE.
    CellState jar = piece(0);
    jar.collectable = true;
    struct Case {
        CellState a, b;
        Combination expected;
    } cases[] = {
        {piece(1, COLUMN_LINE), piece(2, ROW_LINE), Combination::LINE_CROSS},
        {piece(1, AREA_BOMB), piece(2, COLUMN_LINE), Combination::THREE_COLUMNS},
        {piece(1, ROW_LINE), piece(2, AREA_BOMB), Combination::THREE_ROWS},
        {piece(1, AREA_BOMB), piece(2, AREA_BOMB), Combination::AREA_PAIR},
        {piece(0, COLOUR_BOMB), piece(2), Combination::COLOUR_OF_PIECE},
        {piece(0, COLOUR_BOMB), jar, Combination::NONE},
        {piece(0, COLOUR_BOMB), piece(0, COLOUR_BOMB), Combination::CLEAR_ALL},
        {piece(1, COLUMN_LINE), piece(2), Combination::NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(swapCombination(c.a, c.b), c.expected) << c.a.effect << "+" << c.b.effect;
        // The same pair the other way round: the result must not depend on which piece was moved.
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
    // stopped keeps the piece out of lines, and topMoves makes the lock travel with it in a swap.
    grid[cellIndex(3, 2)].stopped = grid[cellIndex(3, 2)].topMoves = true;
    grid[cellIndex(3, 2)].topEliminateType = BREAK_OWN_CELL;
    grid[cellIndex(2, 2)] = piece(4, ROW_LINE);
    // The result is a separate grid; the original stays as it was and is used again at the end.
    const GridState after = swappedGrid(grid, {{3, 2}, {2, 2}});
    EXPECT_TRUE(after[cellIndex(2, 2)].stopped && after[cellIndex(2, 2)].topMoves);
    EXPECT_EQ(after[cellIndex(2, 2)].topEliminateType, BREAK_OWN_CELL);
    EXPECT_FALSE(after[cellIndex(3, 2)].stopped || after[cellIndex(3, 2)].topMoves);
    EXPECT_EQ(after[cellIndex(3, 2)].topEliminateType, CellState::kNoObstacle);
    // The third 3 has reached (2, 2), but its lock keeps the row from counting. A line piece
    // swapped with an ordinary one makes no combination either, so nothing keeps the swap.
    EXPECT_FALSE(evaluateSwap(after, {{3, 2}, {2, 2}}).kept());
    // Without the lock the same swap finishes the row of three.
    grid[cellIndex(3, 2)].stopped = grid[cellIndex(3, 2)].topMoves = false;
    EXPECT_TRUE(evaluateSwap(swappedGrid(grid, {{3, 2}, {2, 2}}), {{3, 2}, {2, 2}}).kept());
}
