/*
 * Drives AppDelegate through the calls a platform makes: context attributes, launch, background,
 * foreground and termination, plus the host's exit and back key. Apart from the context test, each
 * one launches the game first, then moves time on through the harness where it needs frames to
 * run. Results are read from the running scene, the host's recorded calls, the Director or the
 * profile on disk. The Director is shared: the delegate changes it and the tests inspect it.
 */
#include "game/app/AppDelegate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "GameTestEnv.h"
#include "engine/Director.h"
#include "engine/platform/HostNatives.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"
#include "game/services/ForegroundHooks.h"

using game_testing::assetsAt;
using game_testing::GameTestEnv;

namespace {

// The game as a platform runs it: the packed (enciphered) assets, the delegate launching.
class LaunchTest : public ::testing::Test {
protected:
    // Members are constructed in this order and destroyed in reverse, so the environment is in
    // place before the delegate exists and outlives it.
    GameTestEnv env{assetsAt(testing_support::packedAssetsPath())};
    AppDelegate app;
    engine::Director& director = *engine::Director::getInstance();

    void SetUp() override { GameTestEnv::useFixtureLayouts(); }
    // A test's hook may capture its locals by reference, so it is cleared before another test can
    // bring the game to the foreground and run it.
    void TearDown() override { foreground_hooks::setWorldMapHook(nullptr); }
    std::string runningScene() const {
        engine::Scene* scene = director.getRunningScene();
        // The scene is recognised by the name of its first child. With no running scene, or one
        // without children, the result is an empty string, which matches none of the expected
        // names.
        return scene && !scene->getChildren().empty() ? scene->getChildren().front()->getName() : "";
    }
};

TEST_F(LaunchTest, AsksForTheContextItNeeds) {
    engine::GLContextAttrs attrs;
    // Zeroed first, so the 8 expected below can only have been set by the delegate.
    attrs.stencil = 0;
    app.initGLContextAttrs(attrs);
    EXPECT_EQ(attrs.red + attrs.green + attrs.blue + attrs.alpha, 32);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
}

TEST_F(LaunchTest, SetsUpTheEngineAndShowsTheSplash) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0f / 60);
    engine::View* view = director.getOpenGLView();
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(640, 1136));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().back(), "res");
    // No frame has run yet, so the splash ad call must come from the launch itself. The assertion
    // also protects the calls[0] accesses below.
    ASSERT_FALSE(env.harness.host().calls.empty());
    EXPECT_EQ(env.harness.host().calls[0].method, "showAdSplash");
    EXPECT_EQ(env.harness.host().calls[0].signature, "()V");

    env.harness.frame();
    EXPECT_EQ(runningScene(), "SplashLayer");
    // The splash picture is read through the decipher and covers the screen.
    auto* splash = dynamic_cast<engine::Sprite*>(
        director.getRunningScene()->getChildren().front()->getChildren().front());
    ASSERT_NE(splash, nullptr);
    engine::Size size = splash->getContentSize();
    ASSERT_GT(size.width, 0);
    // Taking the larger ratio makes the picture cover both sides and overhang on one. A 640 x 960
    // picture, for example, would give max(1, 1.183) = 1.183 and be drawn at about 757 x 1136. The
    // 0.01 below absorbs float rounding.
    EXPECT_FLOAT_EQ(splash->getScale(), std::max(640 / size.width, 1136 / size.height));
    EXPECT_GE(size.width * splash->getScale(), 640 - 0.01f);
    EXPECT_GE(size.height * splash->getScale(), 1136 - 0.01f);
}

TEST_F(LaunchTest, SplashThreeSecondsThenTitleThenHandOver) {
    app.applicationDidFinishLaunching();
    env.harness.advance(2.9);
    EXPECT_EQ(runningScene(), "SplashLayer");
    env.harness.advance(0.2);
    EXPECT_EQ(runningScene(), "StartScene");
    // Allows 100 frames at 60 per second, one for each percent of the title's progress, and
    // another 1.1 seconds for the change to the level scene.
    env.harness.advance(100.0 / 60 + 1.1);
    ASSERT_NE(GameScene::getRunningGameScene(), nullptr);
    EXPECT_EQ(GameScene::getRunningGameScene()->level, 1);
    EXPECT_TRUE(std::filesystem::exists(env.profilePath()));
}

TEST_F(LaunchTest, BackgroundSavesAndStopsForegroundResumes) {
    app.applicationDidFinishLaunching();
    env.harness.frame();
    TTDataManager::getInstance()->items[TTItem::GOLD] = 77;
    app.applicationDidEnterBackground();
    EXPECT_NE(env.readProfile().find(R"("item_100":77)"), std::string::npos);
    EXPECT_FALSE(director.isAnimating());

    int caughtUp = 0;
    foreground_hooks::setWorldMapHook([&] { ++caughtUp; });
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(caughtUp, 1);

    // A new value is needed: the file already holds 77 from the background save, so only a save at
    // termination can produce 78.
    TTDataManager::getInstance()->items[TTItem::GOLD] = 78;
    app.applicationWillTerminate();
    EXPECT_NE(env.readProfile().find(R"("item_100":78)"), std::string::npos);
}

TEST_F(LaunchTest, ComingBackLetsARunningLevelTakeTouchesAgain) {
    app.applicationDidFinishLaunching();
    director.replaceScene(GameScene::createScene(1));
    env.harness.frame();
    GameScene* level = GameScene::getRunningGameScene();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->mapLayer, nullptr);
    // Set by hand to stand for a touch that was still down when the game went to the background
    // and whose end never arrived.
    level->mapLayer->touching = true;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(level->mapLayer->touching);
}

TEST_F(LaunchTest, HostBackKeyAndExitReachTheGame) {
    app.applicationDidFinishLaunching();
    engine::host_natives::keyBack();  // does nothing, and does not crash
    EXPECT_FALSE(director.isEndRequested());
    engine::host_natives::exit();
    EXPECT_TRUE(director.isEndRequested());
}

}  // namespace
