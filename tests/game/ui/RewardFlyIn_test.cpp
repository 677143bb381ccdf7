/*
 * Checks the path of a granted item: addItem changes the count at once, and an animated grant is
 * queued until a frame turns the queue into sprites that fly to their landing nodes. FakeHud
 * supplies the layer and the nodes and records refreshes and touch blocking, while the flight
 * itself runs through the real queueRewardFlyIn. FlyInTest registers the fake with TTDataManager
 * once its scene runs and unregisters it in TearDown, before the fixture's members are destroyed.
 */
#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/data/RewardHud.h"
#include "game/data/TTDataManager.h"
#include "game/ui/RewardFlyIn.h"

using game_testing::GameTestEnv;

namespace {

// The world map's side of the fly-in, with its three landing nodes.
class FakeHud : public RewardHud {
public:
    explicit FakeHud(engine::Scene* scene) : scene(scene) {
        // The member initialisers have already run, so the three nodes exist when the body adds
        // them.
        for (auto* node : {energy, gold, bag})
            scene->addChild(node);
        energy->setPosition(100, 1000);
        gold->setPosition(300, 1000);
        bag->setPosition(500, 100);
    }
    engine::Node* rewardLayer() override { return scene; }
    engine::Node* rewardTarget(TTItem item) override {
        // Energy and gold have a node of their own; whatever else is granted lands on the bag.
        return item == TTItem::ENERGY ? energy : item == TTItem::GOLD ? gold : bag;
    }
    void refreshItemDisplay(TTItem item) override { refreshed.push_back(item); }
    void forbiddenTouch(bool on) override { touchBlocked = on; }
    void flyInPendingRewards() override { queueRewardFlyIn(*TTDataManager::getInstance(), *this); }

    engine::Scene* scene;
    engine::Node* energy = engine::Node::create();
    engine::Node* gold = engine::Node::create();
    engine::Node* bag = engine::Node::create();
    std::vector<TTItem> refreshed;
    bool touchBlocked = false;
};

// Flights are told from the landing nodes by type and by z-order 9999; the result keeps the order
// of the scene's children.
std::vector<engine::Sprite*> flyingSprites(engine::Scene* scene) {
    std::vector<engine::Sprite*> sprites;
    for (engine::Node* child : scene->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(child); s && child->getLocalZOrder() == 9999)
            sprites.push_back(s);
    return sprites;
}

class FlyInTest : public ::testing::Test {
protected:
    // Declared first so that the engine is up before the scene and the nodes are created, and is
    // torn down after the members below.
    GameTestEnv env;
    engine::Scene* scene = engine::Scene::create();
    FakeHud hud{scene};
    TTDataManager& data = *TTDataManager::getInstance();

    void SetUp() override {
        engine::Director::getInstance()->runWithScene(scene);
        env.harness.frame();
        data.setRewardHud(&hud);
    }
    void TearDown() override { data.setRewardHud(nullptr); }
};

TEST_F(FlyInTest, TwoRewardsInOneFrameFlyTogether) {
    // Both calls return the same 1.3 seconds: rewards of one frame fly side by side and do not
    // wait for one another.
    EXPECT_FLOAT_EQ(data.addItem(TTItem::GOLD, 50, true), 1.3f);
    EXPECT_FLOAT_EQ(data.addItem(TTItem::BOMB, 1, true), 1.3f);
    EXPECT_EQ(data.items[TTItem::GOLD], 50);
    env.harness.frame();
    auto sprites = flyingSprites(scene);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_TRUE(data.pendingRewards.empty());
    EXPECT_TRUE(hud.touchBlocked);
    // The bomb is at index 0 although gold was added first, so the indexes do not follow the order
    // of the calls.
    EXPECT_EQ(sprites[0]->getFileName(), "res/public/item_2.png");
    EXPECT_EQ(sprites[1]->getFileName(), "res/public/goldss.png");

    // Out from the centre, each to its own side, then on towards its node.
    env.harness.advance(1.0);
    // Both are 100 units out from the centre (320, 568), 60 degrees apart: the bomb by (100, 0),
    // the gold by (50, 86.6).
    EXPECT_NEAR(sprites[0]->getPositionX(), 420, 1);
    EXPECT_NEAR(sprites[0]->getPositionY(), 568, 1);
    EXPECT_NEAR(sprites[1]->getPositionX(), 370, 1);
    EXPECT_NEAR(sprites[1]->getPositionY(), 568 + 86.6, 1);
    env.harness.advance(0.45);
    EXPECT_NEAR(sprites[0]->getPositionX(), 500, 10);
    EXPECT_NEAR(sprites[0]->getPositionY(), 100, 50);
    env.harness.advance(0.1);
    EXPECT_TRUE(flyingSprites(scene).empty());
    EXPECT_FALSE(hud.touchBlocked);
    // The bomb has landed too, but a bag item asks for no refresh.
    EXPECT_EQ(hud.refreshed, std::vector<TTItem>{TTItem::GOLD});
    auto effects = env.harness.audio().takeEffects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].file, "sound/match_3.wav");
}

TEST_F(FlyInTest, WithoutAnimationTheHudJustRefreshes) {
    EXPECT_EQ(data.addItem(TTItem::ENERGY, 1, false), 0);
    EXPECT_TRUE(data.cutItem(TTItem::ENERGY, 5));
    data.addItem(TTItem::SHOVEL, 1, false);
    // One refresh comes from the grant and one from the spending; the shovel adds none.
    EXPECT_EQ(hud.refreshed, (std::vector<TTItem>{TTItem::ENERGY, TTItem::ENERGY}));
    env.harness.frame();
    EXPECT_TRUE(flyingSprites(scene).empty());
}

TEST(FlyInWithoutMapTest, NoWorldMapMeansNoFlight) {
    GameTestEnv env;
    // Without a registered hud there is nothing to wait for, so the result is 0 and the queue
    // stays empty.
    EXPECT_EQ(TTDataManager::getInstance()->addItem(TTItem::GOLD, 5, true), 0);
    EXPECT_TRUE(TTDataManager::getInstance()->pendingRewards.empty());
}

}  // namespace
