/*
 * Tests that a layout drawn for 640 x 1136 is fitted to the real screen while it is loaded. Each
 * test sets up a harness with a phone's frame size and a fixed-width view, then loads the layout
 * and reads positions and heights. The view has to be configured before loading, because nothing
 * docks the tree again afterwards here. One test also plays the layout's timeline on a docked
 * widget, and the last checks that a part is left as drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScopedAppConfig.h"
#include "engine/Director.h"
#include "engine/io/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScreenDock.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A screen drawn for 640 x 1136: a bar at the top (animated by the timeline), a board in the
// middle, a bar at the bottom, a background panel that fills with a corner of its own.
const std::string kScreen = R"({
  "root": {"kind": "Layout", "name": "root", "dock": "fill", "size": [640, 1136], "children": [
    {"kind": "Layout", "name": "back", "dock": "fill", "size": [640, 1136], "children": [
      {"kind": "Node", "name": "corner", "dock": "top", "position": [600, 1100]}]},
    {"kind": "Node", "name": "head", "dock": "top", "position": [320, 1100], "children": [
      {"kind": "Node", "name": "inside", "dock": "top", "position": [5, 5]}]},
    {"kind": "Node", "name": "board", "dock": "centre", "position": [320, 568]},
    {"kind": "Node", "name": "foot", "position": [320, 60]},
    {"kind": "ScrollView", "name": "list", "dock": "fill", "size": [640, 1136], "innerSize": [640, 3000]}]},
  "timeline": {"frames": 10, "tracks": [
    {"node": "head", "property": "position", "keys": [{"frame": 0, "value": [320, 1100]},
                                                      {"frame": 10, "value": [320, 1120]}]}]}
})";

// Vertical positions, each in the coordinates of the widget's own parent, then the heights of the
// three parts that fill.
struct Placed {
    float head, board, foot, corner, inside, rootHeight, backHeight, listHeight;
};

// Loads the screen under the view as it is set at that moment, so set the view up first. A failed
// load is reported and gives all zeros, which then fail the comparisons too.
Placed place() {
    RefPtr<Widget> root = LayoutLoader::createNodeFromText(kScreen, "screen.csb");
    EXPECT_NE(root, nullptr);
    if (!root) return {};
    auto y = [&](const char* name) { return seekWidgetByName(root.get(), name)->getPositionY(); };
    auto height = [&](const char* name) {
        return seekWidgetByName(root.get(), name)->getContentSize().height;
    };
    // The values are matched by position, so their order must follow the fields of Placed.
    return {y("head"),      y("board"),    y("foot"), y("corner"), y("inside"), root->getContentSize().height,
            height("back"), height("list")};
}

Harness::Options phoneOf(Size frame) {
    Harness::Options o;
    o.frameSize = frame;
    return o;
}

// Layouts dock against the design size the application draws them for.
class ScreenDock : public ::testing::Test {
protected:
    testing_support::ScopedAppConfig app{{.designSize = Size(640, 1136)}};
};

}  // namespace

TEST_F(ScreenDock, ATallScreenMovesEachPartToItsEdgeAndGrowsWhatFills) {
    struct Case {
        const char* what;
        Size frame;
        SafeInsets safe;
        Placed want;
    };
    // 390 x 844 is 249 design units taller than 9:16; its insets of 47 and 34 pixels are
    // 77.1 and 55.8 design units.
    const float t = 47 * 640.0f / 390, b = 34 * 640.0f / 390;
    // On the tall phone the top parts go up by 249 (1100 to 1349), the centre by half of it (568
    // to 692.5) and the foot, which names no dock, stays 60 from the bottom. A notch pulls the top
    // down by t and lifts the foot by b, which moves the middle by (b - t) / 2, about -10.7.
    // Filling parts ignore the insets. In landscape the letterbox narrows the view to 9:16, so all
    // is as drawn.
    const Case cases[] = {
        {"9:16", {640, 1136}, {}, {1100, 568, 60, 1100, 5, 1136, 1136, 1136}},
        {"9:19.5", {390, 844}, {}, {1349, 692.5f, 60, 1349, 5, 1385, 1385, 1385}},
        {"9:19.5 with a notch",
         {390, 844},
         {47, 34},
         {1349 - t, 692.5f + (b - t) / 2, 60 + b, 1349 - t, 5, 1385, 1385, 1385}},
        {"landscape", {1280, 720}, {}, {1100, 568, 60, 1100, 5, 1136, 1136, 1136}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh harness, so no insets or resolution carry over from the one
        // before.
        Harness h(phoneOf(c.frame));
        h.view().setLetterboxAspect(9, 16);
        h.view().setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_WIDTH);
        h.view().setSafeInsets(c.safe);
        Placed p = place();
        EXPECT_NEAR(p.head, c.want.head, 0.01);
        EXPECT_NEAR(p.board, c.want.board, 0.01);
        EXPECT_NEAR(p.foot, c.want.foot, 0.01);
        EXPECT_NEAR(p.corner, c.want.corner, 0.01);
        EXPECT_NEAR(p.inside, c.want.inside, 0.01);  // below a docked widget nothing docks again
        // Heights are compared exactly: 844 x 640 / 390 is 1385.03, so the height has to come out
        // as a whole 1385.
        EXPECT_EQ(p.rootHeight, c.want.rootHeight);
        EXPECT_EQ(p.backHeight, c.want.backHeight);
        EXPECT_EQ(p.listHeight, c.want.listHeight);
    }
}

TEST_F(ScreenDock, ATimelinePlaysADockedWidgetWhereItWent) {
    Harness h(phoneOf({390, 844}));
    h.view().setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_WIDTH);
    Scene* scene = Scene::create();
    // The tree goes into the running scene, so that advancing the harness plays the timeline on
    // it.
    Director::getInstance()->runWithScene(scene);
    Widget* root = LayoutLoader::createNodeFromText(kScreen, "screen.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    ActionTimeline* timeline = LayoutLoader::createTimelineFromText(kScreen, "screen.csb");
    ASSERT_NE(timeline, nullptr);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    h.advance(1);
    // The last key says 1120 in drawn coordinates. Docking moved the head up by 249, and the
    // timeline must keep that offset instead of pulling the widget back to 1120.
    EXPECT_NEAR(seekWidgetByName(root, "head")->getPositionY(), 1120 + 249, 0.01);
}

TEST_F(ScreenDock, OnlyAScreenDocks) {
    // A layout whose root does not fill is a part, not a screen: it is used as drawn.
    Harness h(phoneOf({390, 844}));
    h.view().setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_WIDTH);
    // The root has no "dock": "fill", so the tip's own "dock": "top" has no effect even on a
    // screen 249 units taller than the design.
    RefPtr<Widget> part = LayoutLoader::createNodeFromText(
        R"({"root": {"kind": "Layout", "size": [100, 100], "children": [
             {"kind": "Node", "name": "tip", "dock": "top", "position": [5, 90]}]}})",
        "part.csb");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(seekWidgetByName(part.get(), "tip")->getPositionY(), 90);
    EXPECT_EQ(part->getContentSize().height, 100);
}
