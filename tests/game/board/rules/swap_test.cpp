#include <gtest/gtest.h>

#include "RulesStage.h"

using namespace board;

namespace {
// Three 6s a swap of (5, 4) onto (4, 4) lines up.
Grid oneMove() {
    return Grid::noLines().set(4, 2, "6").set(4, 3, "6").set(5, 4, "6");
}
}  // namespace

TEST(RulesSwap, CanMoveElementCodes) {
    Grid g = Grid::noLines();
    g.set(0, 0, ".").set(0, 1, "0");
    RulesStage s(mapOf(
        g, {
               obstacle(5, 5, 3),                            // a blocker: neither canThrough nor canMove
               obstacle(5, 7, 7, {{"canThrough", "true"}}),  // a cover that lets the piece be swapped
               obstacle(3, 3, 60, {{"specialType", "4"}, {"canThrough", "true"}}),  // top edge of (3, 3)
               obstacle(3, 6, 61, {{"specialType", "7"}, {"canThrough", "true"}}),  // left edge of (3, 6)
               obstacle(7, 1, 62, {{"specialType", "6"}, {"canThrough", "true"}}),  // bottom edge of (7, 1)
           }));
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
        EXPECT_EQ(s.state().canMoveElement(c.r1, c.c1, c.r2, c.c2), c.code)
            << "(" << c.r1 << "," << c.c1 << ")->(" << c.r2 << "," << c.c2 << ")";
}

TEST(RulesSwap, ASwapWithoutALineGoesBackAndCostsNoMove) {
    RulesStage s(mapOf(Grid::noLines()));
    std::string before = s.text();
    int a = s.at(2, 2).uid;
    s.rules.moveElemet(2, 2, 2, 3);
    EXPECT_TRUE(s.rules.swapping);
    EXPECT_EQ(s.at(2, 3).uid, a);  // over...
    s.rules.advance(BoardRules::kSwapMs / 2);
    EXPECT_EQ(s.at(2, 3).uid, a);
    s.rules.runToEnd();
    EXPECT_EQ(s.at(2, 2).uid, a);  // ...and back
    EXPECT_EQ(s.text(), before);
    EXPECT_EQ(s.level.movesUsed, 0);
    EXPECT_TRUE(s.rules.canTouchMap());
    // Sent back when the swap's time is up, and the board is free again a swap's time later.
    std::vector<long> swaps;
    for (size_t i = 0; i < s.level.heard.size(); ++i)
        if (s.level.heard[i].kind == BoardEvent::PIECES_SWAPPED) swaps.push_back(s.level.heard[i].at);
    EXPECT_EQ(swaps, (std::vector<long>{0, BoardRules::kSwapMs}));
    EXPECT_EQ(s.rules.now(), 2 * BoardRules::kSwapMs);
}

TEST(RulesSwap, ASwapThatMatchesCountsOneMove) {
    RulesStage s(mapOf(oneMove()));
    s.swap(5, 4, 4, 4);
    EXPECT_EQ(s.level.movesUsed, 1);
    // Each removed piece is worth its points and a skill point to the level.
    EXPECT_EQ(s.level.count(BoardEvent::PIECE_REMOVED), 3u);
    EXPECT_EQ(s.level.collected["e6"], 3);
}

TEST(RulesSwap, AnObstacleWithCanMoveTravelsWithItsPiece) {
    RulesStage s(mapOf(oneMove(), {obstacle(5, 4, 9, {{"canMove", "true"}, {"eliminateType", "3"}})}));
    ASSERT_NE(s.top(5, 4), nullptr);
    int chain = s.top(5, 4)->uid;
    s.rules.moveElemet(5, 4, 4, 4);
    s.rules.advance(250);
    ASSERT_NE(s.top(4, 4), nullptr);
    EXPECT_EQ(s.top(4, 4)->uid, chain);
    EXPECT_EQ(s.top(5, 4), nullptr);
    std::vector<BoardEvent> carried = s.level.of(BoardEvent::OBSTACLE_CARRIED);
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0].uid, chain);
    EXPECT_EQ(carried[0].a, cellIndex(5, 4));
    EXPECT_EQ(carried[0].b, cellIndex(4, 4));
}

TEST(RulesSwap, TheBoardTakesNoTouchWhileAMoveIsUnderWay) {
    RulesStage s(mapOf(oneMove()));
    s.rules.moveElemet(5, 4, 4, 4);
    EXPECT_FALSE(s.rules.canTouchMap());
    // Through the swap, the removal and the fall.
    for (long t = 0; t < 500; t += 50) {
        s.rules.advance(50);
        EXPECT_FALSE(s.rules.canTouchMap()) << "at " << s.rules.now() << " ms";
    }
    s.rules.runToEnd();
    EXPECT_TRUE(s.rules.canTouchMap());
}
