/*
 * Checks that the scene_flow factories build the real world map and level scenes, and that an
 * unreadable level map yields the world map instead. Each test creates its own environment, runs
 * the returned scene and steps one frame before it looks at the running singletons.
 */
#include "game/level/SceneFlow.h"

#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "TestPaths.h"
#include "engine/Director.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"
#include "game/world/LevelSelectScene.h"

namespace {

TEST(SceneFlowTest, WorldMapIsTheRealOneAtItsLevelAndTheBackKeyAsksToLeave) {
    game_testing::GameTestEnv env;
    // The sign-in would open itself and take the first back key.
    TTDataManager::getInstance()->signInShown = true;
    engine::Scene* map = scene_flow::createWorldMapScene({.level = 60});
    EXPECT_EQ(map->getName(), "LevelSelectScene");
    ASSERT_NE(LevelSelectScene::getInstance(), nullptr);
    // The marker carries its level number as its tag.
    EXPECT_EQ(LevelSelectScene::getInstance()->marker->getTag(), 60);
    engine::Director::getInstance()->runWithScene(map);
    env.harness.frame();
    env.harness.back();
    ASSERT_EQ(env.harness.host().calls.size(), 1u);
    EXPECT_EQ(env.harness.host().calls[0].method, "askExit");
}

TEST(SceneFlowTest, LevelSceneIsTheRealOne) {
    game_testing::GameTestEnv env;
    engine::Director::getInstance()->runWithScene(scene_flow::createLevelScene(3));
    env.harness.frame();
    ASSERT_NE(GameScene::getRunningGameScene(), nullptr);
    EXPECT_EQ(GameScene::getRunningGameScene()->level, 3);
}

TEST(SceneFlowTest, ALevelWhoseMapCannotBeReadLeavesTheWorldMapInstead) {
    game_testing::GameTestEnv env;
    MapLayer::setMapFileOverride(testing_support::fixturePath("maps/unreadable_csv.tmx"));
    // The map is read while the scene is being created, so the override is needed for this call
    // alone and is cleared before the scene runs.
    engine::Scene* next = scene_flow::createLevelScene(1);
    MapLayer::setMapFileOverride("");
    engine::Director::getInstance()->runWithScene(next);
    env.harness.frame();
    EXPECT_EQ(GameScene::getRunningGameScene(), nullptr);
    ASSERT_NE(LevelSelectScene::getInstance(), nullptr);
    EXPECT_EQ(LevelSelectScene::getInstance()->marker->getTag(), 1);
}

}  // namespace
