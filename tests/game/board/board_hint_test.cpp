#include <gtest/gtest.h>

#include <algorithm>

#include "BoardStage.h"
#include "LogCapture.h"
#include "engine/Director.h"
#include "engine/action/ActionManager.h"

namespace {
// The no-line picture without its spare move: nothing can be swapped into a line.
Grid noMoves() {
    Grid g = Grid::noLines();
    g.set(9, 7, "4").set(9, 8, "1").set(8, 9, "2");  // the picture's own colours there
    return g;
}
}  // namespace

TEST(BoardHints, IdleHintPulsesAfterThreeSeconds) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    BoardStage s(f);
    auto* actions = engine::Director::getInstance()->getActionManager();
    s.h.advance(2.9);
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(s.at(9, 7)->sprite), 0u);
    s.h.advance(0.2);
    ASSERT_FALSE(s.board->hintElements.empty());
    for (EliminateElement* e : s.board->hintElements)
        EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(e->sprite), 1u);
    // A touch stops the pulse.
    s.tap(2, 2);
    for (EliminateElement* e : s.board->hintElements) {
        EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(e->sprite), 0u);
        EXPECT_EQ(e->sprite->getScale(), 1.0f);
    }
}

TEST(BoardHints, AfterAMoveTheIdleHintShowsAMoveOfTheBoardAsItIsNow) {
    BoardStage s(mapOf(Grid::noLines()));
    s.h.advance(3.1);  // the first hint: the spare move of 6s
    ASSERT_FALSE(s.board->hintElements.empty());
    s.swap(8, 9, 9, 9);
    s.settle();
    s.h.advance(3.1);
    std::vector<int> pulsed;
    auto* actions = engine::Director::getInstance()->getActionManager();
    for (EliminateElement* e : s.board->hintElements) {
        pulsed.push_back(e->uid);
        EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(e->sprite), 1u);
    }
    EXPECT_FALSE(pulsed.empty());
    EXPECT_EQ(pulsed, s.board->rules.hintPieces);
}

TEST(BoardHints, ABoardWithoutMovesIsReshuffledWithATip) {
    Grid g = noMoves();
    g.set(4, 2, "7").set(4, 3, "7").set(5, 4, "7");  // one last move
    LevelMapFixture f;
    f.rows = g.rows();
    BoardStage s(f);
    s.swap(5, 4, 4, 4);
    // Swap, removal, fall and the end of the move; then the tip shows.
    s.h.advance(1.5);
    EXPECT_NE(s.scene->findChildByName("TipLayer"), nullptr) << s.h.dumpTree();
    s.settle();
    EXPECT_TRUE(s.board->haveEliminateStep()) << s.text();
    EXPECT_EQ(s.scene->findChildByName("TipLayer"), nullptr);
}
