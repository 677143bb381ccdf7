/*
 * Plays swaps and taps on a staged board and checks the selection, the move count and where the
 * pieces end up. A swap changes the grid at once while the nodes travel over later frames, so some
 * checks come straight after the call and others only after settle. A tap on a neighbour of the
 * selected piece swaps the two, and a tap further away moves the selection.
 */
#include <gtest/gtest.h>

#include "BoardStage.h"

namespace {
LevelMapFixture withObstacles(std::vector<FixtureObstacle> obstacles, Grid g = Grid::noLines()) {
    LevelMapFixture f;
    f.rows = g.rows();
    f.obstacles = std::move(obstacles);
    return f;
}
}  // namespace

TEST(BoardSwap, ASwapWithoutALineSlidesBackAndCostsNoMove) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    BoardStage s(f);
    std::string before = s.text();
    EliminateElement* a = s.at(2, 2);
    s.swap(2, 2, 2, 3);
    // No frame has run yet: the grid already has the piece in its new cell before its node has
    // travelled there.
    EXPECT_TRUE(s.board->swapping);
    EXPECT_EQ(s.at(2, 3), a);  // over...
    s.h.advance(0.1);
    EXPECT_NE(a->getPosition(), board::cellCentre(2, 2));
    s.settle();
    EXPECT_EQ(s.at(2, 2), a);  // ...and back
    EXPECT_EQ(a->getPosition(), board::cellCentre(2, 2));
    EXPECT_EQ(s.text(), before);
    EXPECT_EQ(s.scene->movesUsed, 0);
}

TEST(BoardSwap, ASwapThatMatchesCountsOneMove) {
    LevelMapFixture f;
    // Two 6s wait at columns 2 and 3 of row 4; the third stands at (5, 4), one row above the cell
    // that completes the line.
    f.rows = Grid::noLines().set(4, 2, "6").set(4, 3, "6").set(5, 4, "6").rows();
    BoardStage s(f);
    s.swap(5, 4, 4, 4);
    s.settle();
    EXPECT_EQ(s.scene->movesUsed, 1);
    // One line of three and nothing after it: 3 * 100 points, and one skill point for each piece.
    EXPECT_EQ(s.scene->score, 300);
    EXPECT_EQ(s.scene->skillPoints, 3);
}

TEST(BoardSwap, TapThenTapANeighbourSwaps) {
    LevelMapFixture f;
    f.rows = Grid::noLines().set(4, 2, "6").set(4, 3, "6").set(5, 4, "6").rows();
    BoardStage s(f);
    s.tap(5, 4);
    EXPECT_EQ(s.board->selectedElement, s.at(5, 4));
    EXPECT_TRUE(s.at(5, 4)->selected);
    s.tap(4, 4);
    s.settle();
    EXPECT_EQ(s.scene->movesUsed, 1);
    EXPECT_EQ(s.board->selectedElement, nullptr);
}

TEST(BoardSwap, TappingAFarPieceMovesTheSelection) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    BoardStage s(f);
    s.tap(2, 2);
    s.tap(6, 6);
    EXPECT_EQ(s.board->selectedElement, s.at(6, 6));
    EXPECT_FALSE(s.at(2, 2)->selected);
}

TEST(BoardSwap, ABlockedPieceCannotBeSelected) {
    // This obstacle is not given canThrough, unlike the covers that lie with a matching piece in
    // other tests.
    BoardStage s(withObstacles({obstacle(5, 5, 3)}));
    s.tap(5, 5);
    EXPECT_EQ(s.board->selectedElement, nullptr);
}

TEST(BoardSwap, TouchesAreRefusedWhileTheBoardIsBusy) {
    LevelMapFixture f;
    f.rows = Grid::noLines().set(4, 2, "6").set(4, 3, "6").set(5, 4, "6").rows();
    BoardStage s(f);
    s.swap(5, 4, 4, 4);
    EXPECT_FALSE(s.board->canTouchMap());
    EliminateElement* other = s.at(2, 2);
    s.tap(2, 2);
    // Asks only that the tapped piece is not the selected one, whatever else the selection holds
    // during the swap.
    EXPECT_NE(s.board->selectedElement, other);
    EXPECT_FALSE(other->selected);
    s.settle();
    EXPECT_TRUE(s.board->canTouchMap());
}
