/*
 * Runs the same check over both scene_flow factories: the scene carries its expected name, and
 * pressing back while it runs makes exactly one host call, askExit.
 */
#include "game/app/SceneFlow.h"

#include <gtest/gtest.h>

#include <functional>

#include "../GameTestEnv.h"
#include "engine/Director.h"

namespace {

TEST(StandInSceneTest, NamedAsStandInsAndTheBackKeyAsksToLeave) {
    game_testing::GameTestEnv env;
    const std::pair<std::function<engine::Scene*()>, const char*> scenes[] = {
        {[] { return scene_flow::createLevelScene(1); }, "LevelSceneStandIn"},
        {[] { return scene_flow::createWorldMapScene(60); }, "WorldMapStandIn"},
    };
    for (const auto& [make, name] : scenes) {
        engine::Scene* scene = make();
        EXPECT_EQ(scene->getName(), name);
        engine::Director::getInstance()->replaceScene(scene);
        env.harness.frame();
        // Cleared after the scene's first frame, so calls made while showing it or during the
        // previous pass are not counted.
        env.harness.host().calls.clear();
        env.harness.back();
        ASSERT_EQ(env.harness.host().calls.size(), 1u);
        EXPECT_EQ(env.harness.host().calls[0].method, "askExit");
    }
}

}  // namespace
