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

TEST(BoardSwap, CanMoveElementCodes) {
    Grid g = Grid::noLines();
    g.set(0, 0, ".").set(0, 1, "0");
    LevelMapFixture f = withObstacles(
        {
            obstacle(5, 5, 3),                            // a blocker: neither canThrough nor canMove
            obstacle(5, 7, 7, {{"canThrough", "true"}}),  // a cover that lets the piece be swapped
            obstacle(3, 3, 60,
                     {{"specialType", "4"}, {"canThrough", "true"}}),  // wall on the top edge of (3, 3)
            obstacle(3, 6, 61,
                     {{"specialType", "7"}, {"canThrough", "true"}}),  // wall on the left edge of (3, 6)
            obstacle(7, 1, 62, {{"specialType", "6"}, {"canThrough", "true"}}),  // bottom edge of (7, 1)
        },
        g);
    BoardStage s(f);
    struct Case {
        int r1, c1, r2, c2, code;
    } cases[] = {
        {0, 0, 0, 1, 0},   // the first cell does not exist
        {0, 1, 0, 2, 0},   // the first cell holds no piece
        {-1, 4, 0, 4, 0},  // off the grid
        {5, 5, 5, 6, 0},   // blocked by its obstacle
        {2, 2, 2, 2, 2},   // the same cell
        {2, 2, 3, 3, 2},   // diagonal
        {2, 2, 2, 4, 2},   // two apart
        {5, 4, 5, 5, 3},   // the second cell is blocked
        {1, 1, 0, 1, 3},   // the second cell holds no piece
        {5, 6, 5, 7, 1},   // a cover with canThrough may be swapped
        {3, 3, 4, 3, 4},   // up across a top wall of the first cell
        {4, 3, 3, 3, 4},   // down onto a cell whose top edge has a wall
        {3, 5, 3, 6, 4},   // right, into a cell with a left wall
        {3, 6, 3, 5, 4},   // left, out through a left wall
        {3, 6, 4, 6, 1},   // a left wall does not stop vertical swaps
        {6, 1, 7, 1, 4},   // up into a cell with a bottom wall
        {2, 2, 2, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.board->canMoveElement(c.r1, c.c1, c.r2, c.c2), c.code)
            << "(" << c.r1 << "," << c.c1 << ")->(" << c.r2 << "," << c.c2 << ")";
}

TEST(BoardSwap, ASwapWithoutALineSlidesBackAndCostsNoMove) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    BoardStage s(f);
    std::string before = s.text();
    EliminateElement* a = s.at(2, 2);
    s.swap(2, 2, 2, 3);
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
    f.rows = Grid::noLines().set(4, 2, "6").set(4, 3, "6").set(5, 4, "6").rows();
    BoardStage s(f);
    s.swap(5, 4, 4, 4);
    s.settle();
    EXPECT_EQ(s.scene->movesUsed, 1);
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
    BoardStage s(withObstacles({obstacle(5, 5, 3)}));
    s.tap(5, 5);
    EXPECT_EQ(s.board->selectedElement, nullptr);
}

TEST(BoardSwap, AnObstacleWithCanMoveTravelsWithItsPiece) {
    Grid g = Grid::noLines().set(4, 2, "6").set(4, 3, "6").set(5, 4, "6");
    BoardStage s(withObstacles({obstacle(5, 4, 9, {{"canMove", "true"}, {"eliminateType", "3"}})}, g));
    Obstruction* chain = s.board->topObstruction(5, 4);
    ASSERT_NE(chain, nullptr);
    s.swap(5, 4, 4, 4);
    s.h.advance(0.25);
    EXPECT_EQ(s.board->topObstruction(4, 4), chain);
    EXPECT_EQ(s.board->topObstruction(5, 4), nullptr);
    EXPECT_EQ(chain->row, 4);
    EXPECT_EQ(chain->col, 4);
}

TEST(BoardSwap, TouchesAreRefusedWhileTheBoardIsBusy) {
    LevelMapFixture f;
    f.rows = Grid::noLines().set(4, 2, "6").set(4, 3, "6").set(5, 4, "6").rows();
    BoardStage s(f);
    s.swap(5, 4, 4, 4);
    EXPECT_FALSE(s.board->canTouchMap());
    EliminateElement* other = s.at(2, 2);
    s.tap(2, 2);
    EXPECT_NE(s.board->selectedElement, other);
    EXPECT_FALSE(other->selected);
    s.settle();
    EXPECT_TRUE(s.board->canTouchMap());
}
