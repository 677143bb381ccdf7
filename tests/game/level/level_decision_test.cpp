#include <gtest/gtest.h>

#include "LevelStage.h"
#include "game/ui/TTHelper.h"

using namespace engine;

namespace {

class LevelDecision : public LevelStage {
protected:
    // Every target of the level met.
    void meetTargets() {
        for (const auto& [key, required] : scene->targets)
            scene->collected[key] = required;
    }
};

TEST_F(LevelDecision, StarsAreFixedByTheMovesLeftWhenTheTargetsAreMet) {
    struct Case {
        int left, stars;
    } cases[] = {{8, 3}, {4, 2}, {3, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " of 20 left");
        open("e1-10", 20);
        scene->movesUsed = 20 - c.left;
        meetTargets();
        scene->updateInfo();
        EXPECT_TRUE(scene->finished);
        EXPECT_EQ(scene->stars, c.stars);
        // Met with the last move it is a win, not out of moves.
        EXPECT_EQ(scene->mapLayer->levelState, LevelState::TARGETS_MET);
        // A later settle decides nothing again.
        scene->movesUsed = 20;
        scene->updateInfo();
        EXPECT_EQ(scene->stars, c.stars);
        EXPECT_EQ(scene->mapLayer->levelState, LevelState::TARGETS_MET);
    }
}

TEST_F(LevelDecision, TheExtraMovesHandPointsUntilTheTargetsAreMet) {
    TTHelper* helper = TTHelper::getInstance();
    // Met on a move that leaves three: no hand at all.
    open("e1-10", 20);
    scene->movesUsed = 17;
    meetTargets();
    scene->updateInfo();
    EXPECT_TRUE(scene->finished);
    EXPECT_EQ(helper->guideHand.get(), nullptr);
    // Shown on the move before, it goes with the winning one.
    open("e1-10", 20);
    scene->movesUsed = 18;
    scene->updateInfo();
    ASSERT_NE(helper->guideHand.get(), nullptr);
    scene->movesUsed = 19;
    meetTargets();
    scene->updateInfo();
    EXPECT_EQ(helper->guideHand.get(), nullptr);
}

TEST_F(LevelDecision, ThreeSpareMovesFlyIntoTheBoardAndFillTheBar) {
    open("e1-10", 20);
    scene->movesUsed = 17;
    meetTargets();
    scene->updateInfo();
    ASSERT_EQ(scene->stars, 1);
    EXPECT_FLOAT_EQ(scene->starBar->getPercent(), 40);
    MapLayer* board = scene->mapLayer;
    board->endOfLevelBonus();
    int lines = 0;
    for (const board::Piece& p : board->rules.state.pieces)
        if (p.marked && (p.effect == board::COLUMN_LINE || p.effect == board::ROW_LINE)) ++lines;
    EXPECT_EQ(lines, 3);
    EXPECT_TRUE(board->boardBusy);
    // The flights land 0.4, 0.6 and 0.8 s in, each a move and 150 / 20 percent of the bar.
    struct Step {
        double at;
        int used;
    } steps[] = {{0.35, 17}, {0.45, 18}, {0.65, 19}, {0.85, 20}};
    double now = 0;
    for (const Step& s : steps) {
        env.harness.advance(s.at - now);
        now = s.at;
        EXPECT_EQ(scene->movesUsed, s.used) << s.at;
        EXPECT_FLOAT_EQ(scene->starBar->getPercent(), 40 + 7.5f * (s.used - 17)) << s.at;
    }
    EXPECT_FALSE(scene->stepLabel->isVisible());
    unsigned landings = 0;
    for (const auto& effect : env.harness.audio().effects())
        if (effect.file == TTDataManager::getInstance()->soundFiles["step_left_effect"]) ++landings;
    EXPECT_EQ(landings, 3u);
    EXPECT_EQ(scene->stars, 1);  // the bonus fills the bar, not the stars
    // The new lines fire together 1.4 s after the bonus began.
    env.harness.advance(1.3 - now);
    EXPECT_TRUE(board->boardBusy);
    env.harness.advance(0.15);
    EXPECT_FALSE(board->boardBusy);
    EXPECT_TRUE(board->eliminating);
}

// Two moves that line up three: the 6s at the top right and the 7s at the bottom left.
// With one move the first wins the level and leaves the 7s' move on the board.
LevelMapFixture oneMoveToWin() {
    Grid g = Grid::noLines();
    g.set(1, 1, "7").set(1, 2, "7").set(0, 3, "7");
    LevelMapFixture f = mapOf(g);
    f.targets = "e6-3";
    f.moves = 1;
    return f;
}

TEST(LevelEnd, TheLastMoveMeetingTheLastTargetWinsAndTheBoardTakesNoMore) {
    BoardStage s(oneMoveToWin());
    s.swap(8, 9, 9, 9);
    for (int i = 0; i < 60 * 60 && !s.scene->resultOpened; ++i)
        s.h.frame();
    ASSERT_TRUE(s.scene->resultOpened);
    EXPECT_TRUE(s.scene->finished);
    EXPECT_EQ(s.board->levelState, LevelState::TARGETS_MET);
    EXPECT_EQ(s.scene->stars, 1);
    s.settle();
    int used = s.scene->movesUsed, score = s.scene->score;
    std::map<std::string, int> collected = s.scene->collected;
    std::string board = s.text();
    ASSERT_EQ(s.token(1, 1) + s.token(1, 2) + s.token(0, 3), "777");
    for (int attempt = 0; attempt < 3; ++attempt) {
        s.swap(0, 3, 1, 3);
        s.h.advance(3);
    }
    EXPECT_EQ(s.scene->movesUsed, used);
    EXPECT_EQ(s.scene->score, score);
    EXPECT_EQ(s.scene->collected, collected);
    EXPECT_EQ(s.text(), board);
}

}  // namespace
