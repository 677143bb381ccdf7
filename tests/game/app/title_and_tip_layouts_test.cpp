// The shipped layouts hold every widget the title and the message dialog look up.
#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "LayoutRequirements.h"
#include "engine/io/LayoutLoader.h"
#include "game/app/StartScene.h"
#include "game/services/GameFiles.h"
#include "game/ui/TipLayer.h"

using testing_support::WidgetRequirement;

namespace {

// Reads the packed assets instead of the fixture layouts, with game_files::setUp() run before any
// layout is loaded.
class ShippedLayoutTest : public ::testing::Test {
protected:
    game_testing::GameTestEnv env{game_testing::assetsAt(testing_support::packedAssetsPath())};
    void SetUp() override { game_files::setUp(); }
};

TEST_F(ShippedLayoutTest, TitleHasItsLoadingBarInsideAParentAndATimeline) {
    // The RefPtr keeps the whole tree alive for the test; the raw bar pointer found below is valid
    // only as long as this root is.
    engine::RefPtr<engine::Node> root = engine::LayoutLoader::createNode(StartScene::kLayout);
    ASSERT_NE(root.get(), nullptr);
    EXPECT_TRUE(testing_support::layoutMeets(root.get(), {WidgetRequirement("bar", "LoadingBar")},
                                             StartScene::kLayout));
    // The title hides the bar's parent at 100 %, so the bar must not sit on the root itself.
    engine::Node* bar = engine::ui::seekWidgetByName(root.get(), "bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->getParent(), root.get());
    // The timeline is loaded by its own call, separately from the nodes, so a layout could have
    // every widget and still lack it. A positive duration also rules out an empty one.
    engine::RefPtr<engine::ui::ActionTimeline> timeline =
        engine::LayoutLoader::createTimeline(StartScene::kLayout);
    ASSERT_NE(timeline.get(), nullptr);
    EXPECT_GT(timeline->getDuration(), 0);
}

TEST_F(ShippedLayoutTest, MessageDialogHasItsTextAndTwoButtons) {
    engine::RefPtr<engine::Node> root = engine::LayoutLoader::createNode(TipLayer::kLayout);
    ASSERT_NE(root.get(), nullptr);
    // Requirements pair a name with a widget type, so a node called "sure" that is no Button is as
    // much a failure as a missing one. The dialog's buttons are what a player taps to confirm or
    // decline.
    EXPECT_TRUE(
        testing_support::layoutMeets(root.get(),
                                     {WidgetRequirement("text", "Text"), WidgetRequirement("sure", "Button"),
                                      WidgetRequirement("close", "Button")},
                                     TipLayer::kLayout));
}

}  // namespace
