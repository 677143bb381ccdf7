#include <gtest/gtest.h>

#include <algorithm>

#include "RulesStage.h"

using namespace board;

namespace {
// The no-line picture without its spare move: nothing can be swapped into a line.
Grid noMoves() {
    return Grid::noLines().set(9, 7, "4").set(9, 8, "1").set(8, 9, "2");  // the picture's own colours there
}

bool hints(const RulesStage& s, int row, int col) {
    const auto& h = s.rules.hintPieces;
    return std::find(h.begin(), h.end(), s.rules.state.pieceAt(row, col)->uid) != h.end();
}
}  // namespace

TEST(RulesHints, FindsTheSpareMoveAndNothingWithoutIt) {
    RulesStage s(mapOf(Grid::noLines()));
    EXPECT_TRUE(s.rules.haveEliminateStep());
    EXPECT_EQ(s.rules.hintPieces.size(), 3u);

    RulesStage t(mapOf(noMoves()));
    EXPECT_FALSE(t.rules.haveEliminateStep());
}

TEST(RulesHints, AColourBombNextToAMovablePieceIsAlwaysAMove) {
    // The corners too, although no swap from the inner cells reaches them.
    for (auto [row, col] : {std::pair{5, 5}, {0, 0}, {0, 10}, {10, 0}, {10, 10}}) {
        RulesStage s(mapOf(noMoves().set(row, col, "B")));
        EXPECT_TRUE(s.rules.haveEliminateStep()) << row << "," << col;
        EXPECT_TRUE(hints(s, row, col)) << row << "," << col << ": the hint shows the bomb";
    }
    // A cornered bomb whose neighbours cannot be swapped is no move.
    RulesStage s(mapOf(noMoves().set(0, 0, "B").set(0, 1, ".").set(1, 0, ".")));
    EXPECT_FALSE(s.rules.haveEliminateStep());
}

TEST(RulesHints, LinesNeedingRowZeroBelowAreNotFound) {
    // 7 at (0, 4) and (1, 4); swapping a 7 into (2, 4) makes a real line that the quick test misses.
    RulesStage s(mapOf(noMoves().set(0, 4, "7").set(1, 4, "7").set(2, 5, "7")));
    EXPECT_FALSE(s.rules.haveEliminateStep());
}

TEST(RulesHints, ABoardWithoutMovesIsReshuffledWithATip) {
    // One last move.
    RulesStage s(mapOf(noMoves().set(4, 2, "7").set(4, 3, "7").set(5, 4, "7")));
    s.rules.moveElemet(5, 4, 4, 4);
    // Swap, removal, fall and the end of the move; then the tip shows.
    s.rules.advance(1500);
    ASSERT_EQ(s.level.count(BoardEvent::RESHUFFLE_TIP), 1u) << s.text();
    EXPECT_EQ(s.level.count(BoardEvent::RESHUFFLED), 0u);
    EXPECT_FALSE(s.rules.canTouchMap());
    s.rules.runToEnd();
    std::vector<BoardEvent> dealt = s.level.of(BoardEvent::RESHUFFLED);
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_FALSE(dealt[0].cells.empty());
    EXPECT_EQ(dealt[0].value, 0);  // a deal with a move
    EXPECT_TRUE(s.rules.haveEliminateStep()) << s.text();
    EXPECT_TRUE(s.rules.canTouchMap());
}

TEST(RulesHints, ReloadOnlyTouchesPlainUnpinnedPieces) {
    RulesStage s(mapOf(Grid::noLines().set(2, 2, "3|").set(2, 3, "C").set(2, 4, "1g"),
                       {obstacle(2, 5, 13, {{"zorder", "101"}, {"canThrough", "true"}}),
                        obstacle(2, 6, 14, {{"zorder", "50"}, {"canThrough", "true"}})}));
    EXPECT_FALSE(s.state().canReload(2, 2));
    EXPECT_FALSE(s.state().canReload(2, 3));
    EXPECT_FALSE(s.state().canReload(2, 4));
    EXPECT_FALSE(s.state().canReload(2, 5));
    EXPECT_TRUE(s.state().canReload(2, 6));
    EXPECT_TRUE(s.state().canReload(3, 3));
}

TEST(RulesHints, AReshuffleThatCanNeverMakeAMoveGivesUp) {
    // Two plain pieces can never be swapped into a line, however they are dealt.
    RulesStage s(mapOf(Grid::filled(".").set(5, 5, "1").set(5, 6, "2")));
    EXPECT_EQ(s.rules.reloadElement(false), 1000);
    // The deal says it gave up (value: the deals tried), and the pieces stay.
    std::vector<BoardEvent> dealt = s.level.of(BoardEvent::RESHUFFLED);
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_GT(dealt[0].value, 0);
    EXPECT_TRUE(s.state().holdsPiece(5, 5));
    EXPECT_TRUE(s.state().holdsPiece(5, 6));
}
