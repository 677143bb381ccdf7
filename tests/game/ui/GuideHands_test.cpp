/*
 * Checks the two guide hands that TTHelper puts on the running scene: one that pulses in place and
 * one that moves between two points. The helper is a singleton and holds at most one of each, so
 * adding again while one is shown changes nothing. A hand that went away with its scene must count
 * as absent, so that a new one can be added.
 */
#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/ui/TTHelper.h"

using game_testing::GameTestEnv;

namespace {

class GuideHandTest : public ::testing::Test {
protected:
    GameTestEnv env;
    TTHelper& helper = *TTHelper::getInstance();
    engine::Scene* scene = engine::Scene::create();

    void SetUp() override {
        engine::Director::getInstance()->runWithScene(scene);
        env.harness.frame();
    }
    void TearDown() override {
        // The helper outlives each test, so both hands are taken off here and none is left for the
        // next test.
        helper.removeGuideHand();
        helper.removeGuideTouchHand();
    }
    // Recognises a hand by its picture, so both kinds are counted, but only as direct children of
    // the scene.
    size_t hands() const {
        size_t n = 0;
        for (engine::Node* child : scene->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->getFileName() == "GuideLayer/27.png")
                ++n;
        return n;
    }
};

TEST_F(GuideHandTest, TwoAddsLeaveOneHand) {
    helper.addGuideHand(100, 200);
    helper.addGuideHand(engine::Vec2(300, 400));
    EXPECT_EQ(hands(), 1u);
    engine::Node* hand = helper.guideHand.get();
    ASSERT_NE(hand, nullptr);
    // The first position stands; the second add neither moves the hand nor replaces it.
    EXPECT_EQ(hand->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(hand->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(hand->getLocalZOrder(), 9999);
    // It pulses and dims for as long as it is shown.
    env.harness.advance(0.5);
    // One pulse lasts a second: up to 1.2 in white, then back to 1.0 in grey 100.
    EXPECT_NEAR(hand->getScale(), 1.2f, 0.01f);
    EXPECT_EQ(hand->getColor(), engine::Color3B(255, 255, 255));
    env.harness.advance(0.5);
    EXPECT_NEAR(hand->getScale(), 1.0f, 0.01f);
    EXPECT_EQ(hand->getColor(), engine::Color3B(100, 100, 100));
    helper.removeGuideHand();
    EXPECT_EQ(hands(), 0u);
    // Removing a hand that is already gone must do nothing.
    helper.removeGuideHand();
}

TEST_F(GuideHandTest, TouchHandSwipesBetweenItsPoints) {
    helper.addGuideTouchHand({100, 100}, {200, 100});
    helper.addGuideTouchHand({0, 0}, {50, 50});
    EXPECT_EQ(hands(), 1u);
    engine::Node* hand = scene->getChildByName("_guideTouchHand");
    ASSERT_NE(hand, nullptr);
    env.harness.advance(0.8);
    // The hand follows the first pair of points, x from 100 to 200 and back; the ignored pair
    // would keep x at 50 or less.
    EXPECT_NEAR(hand->getPositionX(), 200, 0.5f);
    env.harness.advance(0.5);
    EXPECT_NEAR(hand->getPositionX(), 100, 0.5f);
    helper.removeGuideTouchHand();
    EXPECT_EQ(scene->getChildByName("_guideTouchHand"), nullptr);
}

TEST_F(GuideHandTest, HandGoneWithItsSceneCountsAsAbsent) {
    helper.addGuideHand(10, 10);
    helper.addGuideTouchHand({10, 10}, {20, 20});
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    env.harness.frame();
    env.harness.frame();
    // Nobody called remove, yet both references are empty once the old scene is gone.
    EXPECT_FALSE(helper.guideHand);
    EXPECT_FALSE(helper.guideTouchHand);
    helper.removeGuideHand();
    helper.addGuideHand(30, 30);
    ASSERT_TRUE(helper.guideHand);
    EXPECT_EQ(helper.guideHand->getParent(), next);
}

}  // namespace
