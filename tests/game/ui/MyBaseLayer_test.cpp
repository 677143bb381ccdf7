/*
 * Checks what dialogs inherit from MyBaseLayer: the dimmer that stops touches, closing by a touch
 * outside, the opening animation, and the wheel or offer that follows a level. The fixture puts a
 * bare dialog above a node that would take any touch, so touchesBelow shows whether one got
 * through. Tests call setSwallowLayer first, since that creates the dimmer and fixes whether and
 * how an outside touch closes the dialog. The last test instead shows new dialogs and lets a delay
 * run out.
 */
#include "game/ui/MyBaseLayer.h"

#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "engine/Director.h"
#include "engine/action/IntervalActions.h"
#include "engine/event/EventDispatcher.h"
#include "game/level/FollowUpDialogs.h"
#include "game/services/ZOrders.h"
#include "game/shop/GiftLayer.h"
#include "game/world/TurnTableLayer.h"

using game_testing::GameTestEnv;

namespace {

// Adds only a create function, so the base class is tested without any layout or content of its
// own.
class Dialog : public MyBaseLayer {
public:
    static Dialog* create() {
        auto* d = new Dialog();
        return engine::autoreleased(d, d->init());
    }
};

class DialogBaseTest : public ::testing::Test {
protected:
    GameTestEnv env;
    engine::Scene* scene = engine::Scene::create();
    // Held by the fixture, so its parent can still be read after the dialog has removed itself.
    engine::RefPtr<Dialog> dialog = Dialog::create();
    int touchesBelow = 0;

    void SetUp() override {
        // Something below the dialog that would take every touch.
        engine::Node* below = engine::Node::create();
        scene->addChild(below, 0);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*) {
            ++touchesBelow;
            // Claims the touch, as an ordinary control below a dialog would.
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, below);
        scene->addChild(dialog.get(), z_order::kDialog);
        engine::Director::getInstance()->runWithScene(scene);
        env.harness.frame();
    }
};

TEST_F(DialogBaseTest, SecondSwallowLayerChangesNothing) {
    dialog->setSwallowLayer(true, false);
    engine::LayerColor* first = dialog->dimmer;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getOpacity(), 200);
    EXPECT_EQ(first->getLocalZOrder(), -1);
    // Every argument differs from the first call, and all of them are ignored while a dimmer
    // exists.
    dialog->setSwallowLayer(false, true, engine::FadeOut::create(0.5f));
    EXPECT_EQ(dialog->dimmer, first);
    EXPECT_EQ(dialog->getChildrenCount(), 1u);
    // The first call asked for no closing, so the tap leaves the dialog attached; had the second
    // call counted, it would start to close.
    env.harness.tap({320, 568});
    EXPECT_NE(dialog->getParent(), nullptr);
}

TEST_F(DialogBaseTest, OutsideTouchWithoutCloseStopsAtTheDimmer) {
    dialog->setSwallowLayer(false, false);
    // Without dimming the layer is fully transparent but still there, and it stops touches just
    // the same.
    EXPECT_EQ(dialog->dimmer->getOpacity(), 0);
    env.harness.tap({50, 50});
    env.harness.tap({600, 1100});
    env.harness.advance(1);
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(dialog->getParent(), scene);
    // The flag reads true although the dialog stays, so it does not by itself mean that a removal
    // is under way.
    EXPECT_TRUE(dialog->closing);
}

TEST_F(DialogBaseTest, OutsideTouchFadesThenRemovesOnce) {
    dialog->setSwallowLayer(true, true, engine::FadeOut::create(0.5f));
    env.harness.tap({50, 50});
    env.harness.advance(0.25);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_LT(dialog->getOpacity(), 255);
    env.harness.tap({50, 50});  // during the fade: nothing more
    // Now over 0.5 seconds from the first tap but not from the second, so a fade restarted by the
    // second tap would still be running.
    env.harness.advance(0.3);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(DialogBaseTest, OutsideTouchWithoutActionClosesAtOnce) {
    dialog->setSwallowLayer(true, true);
    env.harness.tap({50, 50});
    // No time is advanced: without an action the dialog is removed while the tap itself is
    // handled.
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogBaseTest, OpeningScalesTheLayoutUpFromTheCentre) {
    engine::Node* root = engine::Node::create();
    dialog->addChild(root);
    MyBaseLayer::playDialogOpening(root);
    // The layout is at scale 0 and centred as soon as the call returns, so it does not flash at
    // full size before the first frame.
    EXPECT_EQ(root->getScale(), 0);
    EXPECT_EQ(root->getPosition(), engine::Vec2(320, 568));
    env.harness.advance(1.0);
    EXPECT_FLOAT_EQ(root->getScale(), 1.0f);
}

TEST_F(DialogBaseTest, FollowUpAfterALevel) {
    enum class Opens { NOTHING, FREE_WHEEL, WHEEL, BIG_OFFER };
    struct Step {
        int level;
        Opens opens;
    };
    // In order, on one profile: the free turn comes only after level 1, and only once.
    const std::vector<std::vector<Step>> runs = {
        {{1, Opens::FREE_WHEEL}, {1, Opens::WHEEL}},
        {{2, Opens::WHEEL}, {1, Opens::WHEEL}},
        {{10, Opens::WHEEL}, {12, Opens::BIG_OFFER}, {13, Opens::NOTHING}, {1, Opens::FREE_WHEEL}},
    };
    for (const auto& run : runs) {
        // Each run starts with the free turn unused. Within a run the profile is kept: a level 2
        // result uses the free turn up, so level 1 after it gets a paid wheel, while the wheel at
        // level 10 leaves it for level 1.
        DTCfgFile::defaultConfigure()->clear();
        for (const Step& step : run) {
            engine::RefPtr<Dialog> result = Dialog::create();
            scene->addChild(result.get(), 100);
            result->showTurnLayer(step.level, 0.5f);
            // Stops just short of the 0.5 second delay; the next 0.1 goes past it.
            env.harness.advance(0.45);
            EXPECT_EQ(result->getChildrenCount(), 0u) << "opened before its delay, level " << step.level;
            env.harness.advance(0.1);
            auto* wheel = dynamic_cast<TurnTableLayer*>(result->getChildByName("TurnTableLayer"));
            auto* offer = dynamic_cast<GiftLayer*>(result->getChildByName("GiftLayer"));
            switch (step.opens) {
                case Opens::NOTHING:
                    EXPECT_EQ(result->getChildrenCount(), 0u) << step.level;
                    break;
                // Both wheels share these checks, and only isFree tells them apart.
                case Opens::FREE_WHEEL:
                case Opens::WHEEL:
                    ASSERT_NE(wheel, nullptr) << step.level;
                    EXPECT_EQ(wheel->isFree(), step.opens == Opens::FREE_WHEEL) << step.level;
                    EXPECT_EQ(wheel->getLocalZOrder(), 100);
                    break;
                case Opens::BIG_OFFER:
                    ASSERT_NE(offer, nullptr);
                    EXPECT_EQ(offer->kind, OfferType::GIFT_BIG);
                    break;
            }
            // Takes the wheel or offer away with it, so the next step starts from a new dialog
            // with no children.
            result->removeFromParent();
        }
    }
    // The profile was cleared at the start of the last run, so this flag comes from the free wheel
    // at its end.
    EXPECT_TRUE(DTCfgFile::defaultConfigure()->getBoolForKey("free_turn_done"));
}

}  // namespace
