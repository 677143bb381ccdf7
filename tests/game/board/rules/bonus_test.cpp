#include <gtest/gtest.h>

#include "RulesStage.h"

using namespace board;

namespace {
// A board whose targets are met by the first wave; row 3's line of 7s starts it.
LevelMapFixture wonBoard(Grid g, std::vector<FixtureObstacle> obstacles = {}) {
    LevelMapFixture f = mapOf(g.run(3, 1, 3, "7"), std::move(obstacles));
    f.targets = "e7-3";
    f.moves = 10;
    return f;
}

// Runs the wave and everything after it: the win, the bonus and the result.
void playToTheEnd(RulesStage& s) {
    ASSERT_TRUE(s.rules.recursionEliminate(-1, -1, -1, -1));
    s.rules.runToEnd();
}
}  // namespace

TEST(RulesBonus, SpareMovesBecomeLinesThatFireBeforeTheWin) {
    RulesStage s(wonBoard(Grid::noLines()));
    s.level.movesUsed = 7;  // three to spare
    playToTheEnd(s);
    EXPECT_TRUE(s.level.resultOpened);
    EXPECT_EQ(s.level.movesUsed, s.level.moves);
    EXPECT_EQ(s.rules.levelState, LevelState::TARGETS_MET);
    // Each spare move became a line that went before the result.
    std::vector<BoardEvent> flights = s.level.of(BoardEvent::BONUS_FLIGHT);
    ASSERT_EQ(flights.size(), 3u);
    for (const BoardEvent& f : flights)
        EXPECT_TRUE(f.effect == COLUMN_LINE || f.effect == ROW_LINE) << f.effect;
    EXPECT_EQ(s.level.heard.back().kind, BoardEvent::BONUS_ENDED);
    EXPECT_EQ(s.level.count(BoardEvent::BONUS_ENDED), 1u);
}

TEST(RulesBonus, ACoveredColourBombStillLetsTheLevelEnd) {
    // The bomb's firing never strikes its own cell, so a cover that spares it would
    // spare it on every bonus round and the win would never come.
    RulesStage s(wonBoard(Grid::noLines().set(0, 5, "B"), {obstacle(0, 5, 20,
                                                                    {{"protectElement", "true"},
                                                                     {"canThrough", "true"},
                                                                     {"canEliminatedByEffect", "true"},
                                                                     {"eliminateType", "0"}})}));
    s.level.movesUsed = s.level.moves;
    playToTheEnd(s);
    EXPECT_TRUE(s.level.resultOpened);
    EXPECT_NE(s.at(0, 5).effect, COLOUR_BOMB);
}

TEST(RulesBonus, WithNoPieceLeftToConvertTheWinStillComes) {
    // Only the winning line is on the board, and nothing refills it.
    RulesStage s(wonBoard(Grid::filled(".")));
    s.level.movesUsed = 7;  // three to spare
    playToTheEnd(s);
    EXPECT_TRUE(s.level.resultOpened);
    EXPECT_EQ(s.level.movesUsed, 7);
}

TEST(RulesBonus, EachSpareMoveLandsAtItsOwnMoment) {
    // The flights land 0.2 s apart: each landing is its own event (and its own sound).
    RulesStage s(wonBoard(Grid::noLines()));
    s.level.movesUsed = 6;  // four to spare
    playToTheEnd(s);
    std::vector<long> landings;
    for (size_t i = 0; i < s.level.heard.size(); ++i)
        if (s.level.heard[i].kind == BoardEvent::BONUS_MOVE_CONVERTED) landings.push_back(s.level.heard[i].at);
    ASSERT_EQ(landings.size(), 4u);
    for (size_t i = 1; i < landings.size(); ++i)
        EXPECT_EQ(landings[i] - landings[i - 1], 200) << i;
}
