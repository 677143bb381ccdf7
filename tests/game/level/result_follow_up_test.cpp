// The wheel or offer that follows a result: it waits for the result's stars, shows
// alone, and never opens once the player has chosen a way out.
#include <gtest/gtest.h>

#include "ResultStage.h"
#include "game/data/DTCfgFile.h"
#include "game/level/GameLossLayer.h"
#include "game/level/GameWinLayer.h"
#include "game/world/TurnTableLayer.h"

using namespace engine;

namespace {

class FollowUp : public ResultStage {
protected:
    void SetUp() override {
        ResultStage::SetUp();
        // The new-player offer of a first loss has its own test.
        DTCfgFile::defaultConfigure()->setBoolForKey("new_play_gift_done", true);
    }
    static bool freeTurnDone() {
        return DTCfgFile::defaultConfigure()->getBoolForKey("free_turn_done", false);
    }

    // The result of `level`, won with one star or lost, held past the scene's end.
    RefPtr<MyBaseLayer> result(int level, bool won) {
        open("e1-10", 20, level);
        if (won) {
            win(1);
            return dialog<MyBaseLayer>("GameWinLayer");
        }
        scene->finished = true;
        scene->gameLoss();
        return dialog<MyBaseLayer>("GameLossLayer");
    }
};

TEST_F(FollowUp, AnExitChosenBeforeItOpensCancelsItAndTheFreeTurnWaitsForTheNextResult) {
    struct Case {
        int level;
        bool won;
    };
    // Levels 1 and 2 and multiples of 5 bring the wheel, 12 the big offer.
    const Case cases[] = {{1, true}, {1, false}, {2, true}, {2, false}, {10, true}, {12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.won ? " won" : " lost"));
        DTCfgFile::defaultConfigure()->setBoolForKey("free_turn_done", false);
        RefPtr<MyBaseLayer> shown = result(c.level, c.won);
        ASSERT_NE(shown, nullptr);
        if (c.won) {
            auto* win = static_cast<GameWinLayer*>(shown.get());
            env.harness.advance(GameWinLayer::unlockDelay(1) + 0.05);
            ASSERT_TRUE(win->exitsUsable());
            win->homeCallback();
        } else {
            static_cast<GameLossLayer*>(shown.get())->closeCallback();
        }
        // Through the fade and onto the world map.
        for (int frame = 0; frame < 180; ++frame) {
            env.harness.frame();
            ASSERT_EQ(shown->followUp(), nullptr) << "opened on the scene fading out, frame " << frame;
        }
        EXPECT_FALSE(freeTurnDone());
        EXPECT_EQ(GameScene::getRunningGameScene(), nullptr);
    }

    // The free turn is still there the next time level 1 ends and nobody hurries away.
    RefPtr<MyBaseLayer> shown = result(1, false);
    env.harness.advance(0.55);
    auto* wheel = dynamic_cast<TurnTableLayer*>(shown->followUp());
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->isFree());
    EXPECT_TRUE(freeTurnDone());
}

TEST_F(FollowUp, TheWheelWaitsForTheStarsAndTheResultBeneathItHidesUntilItCloses) {
    for (int stars = 1; stars <= 3; ++stars) {
        SCOPED_TRACE(std::to_string(stars) + " star(s)");
        open("e1-10", 20, 10);
        win(stars);
        auto* win = dialog<GameWinLayer>("GameWinLayer");
        ASSERT_NE(win, nullptr);
        // The stars land and show alone for a while; only then the wheel comes.
        float landed = GameWinLayer::starsLanded(stars);
        env.harness.advance(landed + 0.7);
        EXPECT_EQ(win->followUp(), nullptr);
        EXPECT_TRUE(win->rootLayout->isVisible());
        env.harness.advance(GameWinLayer::followUpDelay(stars) - landed - 0.7 + 0.05);
        auto* wheel = dynamic_cast<TurnTableLayer*>(win->followUp());
        ASSERT_NE(wheel, nullptr);
        EXPECT_FALSE(win->rootLayout->isVisible()) << "one dialog, one title ribbon";
        wheel->close();
        EXPECT_EQ(win->followUp(), nullptr);
        EXPECT_TRUE(win->rootLayout->isVisible());
    }
}

TEST_F(FollowUp, TheLossDialogHidesUnderTheWheelAndShowsAgainWhenItCloses) {
    RefPtr<MyBaseLayer> loss = result(5, false);
    env.harness.advance(0.45);
    EXPECT_EQ(loss->followUp(), nullptr);
    env.harness.advance(0.1);
    ASSERT_NE(loss->followUp(), nullptr);
    EXPECT_FALSE(loss->rootLayout->isVisible());
    loss->followUp()->removeFromParent();
    EXPECT_TRUE(loss->rootLayout->isVisible());
}

}  // namespace
