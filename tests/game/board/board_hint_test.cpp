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

TEST(BoardHints, FindsTheSpareMoveAndNothingWithoutIt) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    BoardStage s(f);
    EXPECT_TRUE(s.board->haveEliminateStep());
    EXPECT_EQ(s.board->hintElements.size(), 3u);

    LevelMapFixture none;
    none.rows = noMoves().rows();
    BoardStage t(none);
    EXPECT_FALSE(t.board->haveEliminateStep());
}

TEST(BoardHints, AColourBombNextToAMovablePieceIsAlwaysAMove) {
    // The corners too, although no swap from the inner cells reaches them.
    for (auto [row, col] : {std::pair{5, 5}, {0, 0}, {0, 10}, {10, 0}, {10, 10}}) {
        LevelMapFixture f;
        f.rows = noMoves().set(row, col, "B").rows();
        BoardStage s(f);
        EXPECT_TRUE(s.board->haveEliminateStep()) << row << "," << col;
        EXPECT_NE(std::find(s.board->hintElements.begin(), s.board->hintElements.end(), s.at(row, col)),
                  s.board->hintElements.end())
            << row << "," << col << ": the hint shows the bomb";
    }
    // A cornered bomb whose neighbours cannot be swapped is no move.
    LevelMapFixture f;
    f.rows = noMoves().set(0, 0, "B").set(0, 1, ".").set(1, 0, ".").rows();
    BoardStage s(f);
    EXPECT_FALSE(s.board->haveEliminateStep());
}

TEST(BoardHints, LinesNeedingRowZeroBelowAreNotFound) {
    // 7 at (0, 4) and (1, 4); swapping a 7 into (2, 4) makes a real line that the quick test misses.
    LevelMapFixture f;
    f.rows = noMoves().set(0, 4, "7").set(1, 4, "7").set(2, 5, "7").rows();
    BoardStage s(f);
    EXPECT_FALSE(s.board->haveEliminateStep());
}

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

TEST(BoardHints, ReloadOnlyTouchesPlainUnpinnedPieces) {
    LevelMapFixture f;
    f.rows = Grid::noLines().set(2, 2, "3|").set(2, 3, "C").set(2, 4, "1g").rows();
    f.obstacles = {obstacle(2, 5, 13, {{"zorder", "101"}, {"canThrough", "true"}}),
                   obstacle(2, 6, 14, {{"zorder", "50"}, {"canThrough", "true"}})};
    BoardStage s(f);
    EXPECT_FALSE(s.board->canReload(2, 2));
    EXPECT_FALSE(s.board->canReload(2, 3));
    EXPECT_FALSE(s.board->canReload(2, 4));
    EXPECT_FALSE(s.board->canReload(2, 5));
    EXPECT_TRUE(s.board->canReload(2, 6));
    EXPECT_TRUE(s.board->canReload(3, 3));
}

TEST(BoardHints, AReshuffleThatCanNeverMakeAMoveGivesUp) {
    // Two plain pieces can never be swapped into a line, however they are dealt.
    Grid g = Grid::filled(".");
    g.set(5, 5, "1").set(5, 6, "2");
    LevelMapFixture f;
    f.rows = g.rows();
    BoardStage s(f);
    testing_support::LogCapture log;
    EXPECT_EQ(s.board->reloadElement(false), 1.0f);
    EXPECT_EQ(log.count("no move"), 1u);
    EXPECT_TRUE(s.at(5, 5)->hasSprite());
    EXPECT_TRUE(s.at(5, 6)->hasSprite());
}
