/*
 * Checks the message dialog from opening to closing: its text and dimmer, its two buttons, the
 * timed close, and how it behaves when its layout cannot be loaded. TipTest's show() builds a
 * dialog whose continuations write their names into ran, so a test can tell which way the dialog
 * was closed. Tests move the clock forward before they tap, because the dialog opens from scale 0.
 * The tests outside the fixture choose their own assets in place of the fixture layouts.
 */
#include "game/ui/TipLayer.h"

#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "LogCapture.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using game_testing::GameTestEnv;

namespace {

class TipTest : public ::testing::Test {
protected:
    GameTestEnv env;
    engine::Scene* scene = engine::Scene::create();
    std::vector<std::string> ran;

    void SetUp() override {
        // Has to come before a dialog is created, since create() is what reads the layout.
        GameTestEnv::useFixtureLayouts();
        engine::Director::getInstance()->runWithScene(scene);
        env.harness.frame();
    }
    TipLayer* show(float autoClose = TipLayer::kNoAutoClose) {
        TipLayer* tip = TipLayer::create(
            "No more moves!", [this] { ran.push_back("sure"); }, [this] { ran.push_back("close"); },
            autoClose);
        scene->addChild(tip, 100);
        return tip;
    }
    // Where a button of the open dialog is on screen.
    static engine::Vec2 centreOf(engine::Node* n) {
        // Half the content size is the centre in the node's own space; the conversion then applies
        // the position and scale of its parents, so the answer is right only for the moment of the
        // call.
        return n->convertToWorldSpace(
            engine::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
    }
};

TEST_F(TipTest, ShowsItsTextAndDimsTheScreen) {
    TipLayer* tip = show();
    EXPECT_EQ(tip->getName(), "TipLayer");
    ASSERT_NE(tip->text, nullptr);
    EXPECT_EQ(tip->text->getString(), "No more moves!");
    tip->setTextScale(0.8f);
    EXPECT_FLOAT_EQ(tip->text->getScale(), 0.8f);
    ASSERT_NE(tip->dimmer, nullptr);
    EXPECT_EQ(tip->dimmer->getOpacity(), 200);
    // It opens from nothing in the centre.
    EXPECT_EQ(tip->rootLayout->getScale(), 0);
}

TEST_F(TipTest, EachButtonRunsItsOwnContinuationThenCloses) {
    for (const char* which : {"sure", "close"}) {
        ran.clear();
        TipLayer* tip = show();
        // The opening has to be over before centreOf is asked, or the tap would aim at a button
        // that is still growing.
        env.harness.advance(1.0);
        engine::ui::Button* button = std::string(which) == "sure" ? tip->sure : tip->closeButton;
        env.harness.tap(centreOf(button));
        EXPECT_EQ(ran, std::vector<std::string>{which});
        EXPECT_EQ(scene->getChildByName("TipLayer"), nullptr);
        // Taking the effects also empties the record, so the second round again expects exactly
        // one.
        auto effects = env.harness.audio().takeEffects();
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0].file, "sound/tap_button.wav");
    }
}

TEST_F(TipTest, AutoCloseRunsSureWithoutATouch) {
    TipLayer* tip = show(3);
    // At 2.9 of 3 seconds the dialog has nearly faded out but has run nothing. The next 0.15
    // brings the time to 3.05, past the limit, and the sure continuation runs without the button's
    // sound.
    env.harness.advance(2.9);
    EXPECT_TRUE(ran.empty());
    EXPECT_LT(tip->getOpacity(), 20);
    env.harness.advance(0.15);
    EXPECT_EQ(ran, std::vector<std::string>{"sure"});
    EXPECT_EQ(scene->getChildByName("TipLayer"), nullptr);
    EXPECT_TRUE(env.harness.audio().effects().empty());
}

TEST_F(TipTest, EmptyContinuationsJustClose) {
    // Null continuations are allowed: the button skips the call and still closes the dialog.
    TipLayer* tip = TipLayer::create("Hi", nullptr, nullptr);
    scene->addChild(tip);
    env.harness.advance(1.0);
    env.harness.tap(centreOf(tip->closeButton));
    EXPECT_EQ(scene->getChildByName("TipLayer"), nullptr);
}

TEST(TipWithoutLayoutTest, BrokenLayoutStillGivesADialogThatCloses) {
    // These assets hold no usable layout for the dialog, so it has no buttons and the one-second
    // timer is what ends it.
    GameTestEnv env{game_testing::assetsAt(testing_support::fixturePath("tables"))};
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    bool sure = false;
    TipLayer* tip = TipLayer::create(
        "text", [&] { sure = true; }, nullptr, 1);
    ASSERT_NE(tip, nullptr);
    scene->addChild(tip);
    env.harness.advance(1.1);
    EXPECT_TRUE(sure);
}

TEST(TipOnTheShippedLayoutTest, EachLineOfTheMessageIsCentredInTheDialog) {
    GameTestEnv env;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // The first message breaks at its newline and the second is too long for one line, so both
    // ways of getting several lines are covered.
    for (const char* message : {"Leave Berrytrek?\nYour progress is saved.",
                                "The clock is not available. Please check your connection and the date "
                                "settings, then try again."}) {
        TipLayer* tip = TipLayer::create(message, nullptr, nullptr);
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(tip->text, nullptr);
        scene->addChild(tip, 100);
        const engine::TextLayout& layout = tip->text->getLabel()->getLayout();
        ASSERT_GE(layout.lines.size(), 2u) << message;
        // A line's left edge plus half its width has to be the middle of the box: in a box 400
        // wide, a line of 300 starts at 50.
        for (const engine::TextLine& line : layout.lines)
            EXPECT_NEAR(line.x + line.width / 2, layout.box.width / 2, 1.0f) << message;
        // Removed before the next round so that two dialogs do not lie on top of each other.
        tip->removeFromParent();
    }
}

TEST(TipWithoutLayoutTest, WithoutButtonsATouchAnywhereClosesItThroughItsCloseStep) {
    GameTestEnv env{game_testing::assetsAt(testing_support::fixturePath("tables"))};
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    std::vector<std::string> ran;
    // Installed before create(), which is where the missing layout is logged.
    testing_support::LogCapture log;
    TipLayer* tip = TipLayer::create(
        "text", [&] { ran.push_back("sure"); }, [&] { ran.push_back("close"); });
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(log.count("tip: \"TipLayer/TipLayer.csb\""), 1u) << ::testing::PrintToString(log.lines());
    scene->addChild(tip, 100);
    env.harness.advance(1.0);
    // With no time limit given, the dialog is still there after a second; the touch below is what
    // closes it.
    ASSERT_NE(scene->getChildByName("TipLayer"), nullptr);
    env.harness.tap(engine::Vec2(320, 568));
    env.harness.advance(0.1);
    EXPECT_EQ(scene->getChildByName("TipLayer"), nullptr);
    // A touch outside any button counts as closing, not as agreeing, so sure must not run.
    EXPECT_EQ(ran, std::vector<std::string>{"close"});
}

}  // namespace
