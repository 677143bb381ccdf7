/*
 * Removes a ready-made run of three in two steps, eliminate and then doEliminate, and checks that
 * targets and score are counted once.
 */
#include <gtest/gtest.h>

#include "BoardStage.h"

TEST(BoardMatch, RemovalCountsTargetsOnceAndScores) {
    LevelMapFixture f = mapOf(Grid::noLines().run(4, 2, 4, "7"));
    f.targets = "e7-5 e2-4";
    BoardStage s(f);
    ASSERT_TRUE(s.board->eliminate(-1, -1, -1, -1));
    EXPECT_FLOAT_EQ(s.board->doEliminate(), 0.3f);
    EXPECT_EQ(s.scene->collected["e7"], 3);
    // Three pieces at 100 each.
    EXPECT_EQ(s.scene->score, 300);
    EXPECT_EQ(s.token(4, 3), "0");
    // An empty piece's removal changes nothing.
    EXPECT_EQ(s.at(4, 3)->remove(), 0.f);
    EXPECT_EQ(s.scene->score, 300);
}
