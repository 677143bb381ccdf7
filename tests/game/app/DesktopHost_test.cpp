/*
 * Puts a DesktopHost in place of the harness's recording host and checks how it answers the game's
 * host calls. Calls enter through DTUtils or TTHelper and come out as log lines, which the
 * fixture's sink collects. The exit call also opens a confirmation dialog on the running scene,
 * and the buttons tapped there decide whether the Director is asked to end.
 */
#include "game/app/DesktopHost.h"

#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/services/DTUtils.h"
#include "game/ui/TTHelper.h"
#include "game/ui/TipLayer.h"

using game_testing::GameTestEnv;

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    GameTestEnv env;
    DesktopHost host;
    engine::Scene* scene = engine::Scene::create();
    std::vector<std::string> lines;
    engine::LogSink previous;

    void SetUp() override {
        GameTestEnv::useFixtureLayouts();
        engine::installHostBridge(&host);
        engine::Director::getInstance()->runWithScene(scene);
        env.harness.frame();
        // Swapped in last, after the scene's first frame, so that lines holds only what the test
        // itself causes; one test expects exactly three.
        previous = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The sink's lambda captures this and the bridge points at a member, so both are put back
    // before the fixture is destroyed.
    void TearDown() override {
        engine::setLogSink(previous);
        engine::installHostBridge(&env.harness.host());
    }
    TipLayer* confirmation() const { return dynamic_cast<TipLayer*>(host.exitDialog()); }
    void tap(engine::Node* button) {
        env.harness.tap(button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    }
};

TEST_F(DesktopHostTest, LogsEveryCallWithItsArguments) {
    DTUtils::showAdSplash();
    DTUtils::showAdInterstitial("8749");
    TTHelper::getInstance()->JniCall(2, 2, "BOMB");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("showAdSplash()"), std::string::npos);
    EXPECT_NE(lines[1].find("showAdInterstitial(\"8749\")"), std::string::npos);
    EXPECT_NE(lines[2].find("das_call(2, 2, \"BOMB\")"), std::string::npos);
}

TEST_F(DesktopHostTest, ConfirmedExitEndsTheGame) {
    DTUtils::exitGame();
    // Asking again while the dialog is open must not stack a second one, which the count of
    // TipLayer children below verifies.
    DTUtils::exitGame();
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(confirmation()->getParent(), scene);
    size_t dialogs = 0;
    for (engine::Node* child : scene->getChildren())
        dialogs += child->getName() == "TipLayer";
    EXPECT_EQ(dialogs, 1u);
    env.harness.advance(1.0);
    tap(confirmation()->sure);
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(DesktopHostTest, DeclinedExitCarriesOn) {
    DTUtils::exitGame();
    env.harness.advance(1.0);
    tap(confirmation()->closeButton);
    // Declining has to forget the dialog as well as close it, so that the next exit request can
    // open a new one.
    EXPECT_EQ(host.exitDialog(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
    DTUtils::exitGame();
    EXPECT_NE(confirmation(), nullptr);
}

}  // namespace
