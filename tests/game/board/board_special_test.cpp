#include <gtest/gtest.h>

#include <algorithm>

#include "BoardStage.h"

TEST(BoardSpecials, AProtectedColourBombThatFiresTwiceShowsOnlyLivePieces) {
    // Row 3's line strikes the covered bomb: it fires, its cover breaks, the cover spares
    // it. The pieces it struck go and fall away; later the bomb goes for real and its
    // strike show must not reach for them.
    Grid g = Grid::noLines();
    for (int c = 1; c <= 3; ++c)
        g.set(3, c, "7");
    g.set(3, 1, "7-").set(3, 6, "B");
    LevelMapFixture f = mapOf(g, {obstacle(3, 6, 11,
                                           {{"protectElement", "true"},
                                            {"canThrough", "true"},
                                            {"canEliminatedByEffect", "true"},
                                            {"eliminateType", "3"}})});
    BoardStage s(f);
    ASSERT_TRUE(s.board->recursionEliminate(-1, -1, -1, -1));
    s.settle();
    EliminateElement* bomb = s.at(3, 6);
    ASSERT_EQ(bomb->effect, EliminateElement::COLOUR_BOMB) << s.text();
    EXPECT_TRUE(s.board->obstructionGrid[board::cellIndex(3, 6)].empty());
    s.piece(3, 6)->marked = true;
    ASSERT_TRUE(s.board->recursionEliminate(-1, -1, -1, -1));
    for (EliminateElement* e : bomb->bombTargets)
        EXPECT_NE(std::find(s.board->elementGrid.begin(), s.board->elementGrid.end(), e),
                  s.board->elementGrid.end());
    s.settle();
    EXPECT_NE(s.at(3, 6)->effect, EliminateElement::COLOUR_BOMB);
}
