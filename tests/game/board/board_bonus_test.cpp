#include <gtest/gtest.h>

#include "BoardStage.h"
#include "engine/Director.h"
#include "engine/base/Scheduler.h"
#include "game/data/TTDataManager.h"

namespace {
// A board whose targets are met by the first wave; row 3's line of 7s starts it.
LevelMapFixture wonBoard(Grid g, std::vector<FixtureObstacle> obstacles = {}) {
    for (int c = 1; c <= 3; ++c)
        g.set(3, c, "7");
    LevelMapFixture f = mapOf(g, std::move(obstacles));
    f.targets = "e7-3";
    f.moves = 10;
    return f;
}

// Runs the wave and everything after it until the result is declared (at most 120 s).
void playToTheEnd(BoardStage& s) {
    ASSERT_TRUE(s.board->recursionEliminate(-1, -1, -1, -1));
    for (int i = 0; i < 120 * 60 && !s.scene->resultOpened; ++i)
        s.h.frame();
}
}  // namespace

TEST(BoardBonus, EveryLandingPlaysItsSound) {
    // The flights land 0.2 s apart, as close as the level's guard against a sound
    // doubling up in one moment: each landing is its own sound all the same.
    BoardStage s(wonBoard(Grid::noLines()));
    s.scene->movesUsed = 6;  // four to spare
    const std::string landing = "sound/step_left_effect.wav";
    TTDataManager::getInstance()->soundFiles["step_left_effect"] = landing;
    s.h.audio().takeEffects();
    playToTheEnd(s);
    int played = 0;
    for (const auto& effect : s.h.audio().takeEffects())
        played += effect.file == landing;
    EXPECT_EQ(played, 4);
}

namespace {
struct BonusEnd {
    int score, stars, movesUsed;
    std::string board;
    unsigned frames;  // from the bonus's start to the win
};

// Six spare moves; with `touched`, a touch on the grass as the bonus starts.
BonusEnd playBonus(bool touched) {
    BoardStage s(wonBoard(Grid::noLines()), 5);
    s.scene->movesUsed = 4;
    EXPECT_TRUE(s.board->recursionEliminate(-1, -1, -1, -1));
    for (int i = 0; i < 60 * 60 && s.board->levelState != LevelState::TARGETS_MET; ++i)
        s.h.frame();
    EXPECT_EQ(s.board->levelState, LevelState::TARGETS_MET);
    unsigned start = s.h.frames();
    if (touched) s.h.tap(engine::Vec2(320, 60));
    for (int i = 0; i < 120 * 60 && !s.scene->resultOpened; ++i)
        s.h.frame();
    EXPECT_TRUE(s.scene->resultOpened);
    // The win dialog runs at its own pace.
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1);
    return {s.scene->score, s.scene->stars, s.scene->movesUsed, s.text(), s.h.frames() - start};
}
}  // namespace

TEST(BoardBonus, ATouchHurriesTheRestOfTheBonusToTheSameEnd) {
    BonusEnd normal = playBonus(false);
    BonusEnd hurried = playBonus(true);
    EXPECT_EQ(hurried.score, normal.score);
    EXPECT_EQ(hurried.stars, normal.stars);
    EXPECT_EQ(hurried.movesUsed, normal.movesUsed);
    EXPECT_EQ(hurried.board, normal.board);
    EXPECT_GT(normal.frames, 120u);  // a bonus worth hurrying: more than 2 s
    EXPECT_LE(hurried.frames * 3, normal.frames) << normal.frames << " frames unhurried, " << hurried.frames;
}
