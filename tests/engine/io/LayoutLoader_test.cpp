/*
 * Loads layouts and timelines, from a fixture or from JSON text in the test, and checks the
 * widgets, the animation and the log lines that come of them. Widgets and timelines come from
 * separate loader calls on the same source and meet only when the root runs the timeline as an
 * action. Tests of good input compare fields and move the harness clock forward. Tests of bad
 * input expect null or a skipped part, with a log line caught by a sink installed after the
 * harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Takes over the log sink for its lifetime and keeps the lines. The sink points at this object, so
// it must not be copied or moved while installed; the destructor puts the former sink back.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        previous = setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink(previous); }
    // Joins the lines so that a test can search all of them at once, or print them when a check
    // fails.
    std::string all() const {
        std::string text;
        for (const auto& l : lines)
            text += l + "\n";
        return text;
    }
};

// Makes the harness look for assets in the layouts fixture directory, so "sample.csb" needs no
// path.
Harness::Options fixtureAssets() {
    Harness::Options o;
    o.assetRoot = testing_support::fixturePath("layouts");
    return o;
}

// Members are built in the order written: the harness with its fixture assets has to be up before
// the scene is made and the layout is read. Keep that order when adding members.
struct LoadedSample {
    Harness h{fixtureAssets()};
    Scene* scene = Scene::create();
    // May be null if loading fails. The constructor allows for that, and the tests assert on it
    // before they call find.
    Widget* root = LayoutLoader::createNode("sample.csb");
    LoadedSample() {
        Director::getInstance()->runWithScene(scene);
        if (root) scene->addChild(root);
        // Runs one frame with the scene in place, so a test starts from a tree that has been
        // through an update.
        h.frame();
    }
    template <typename T>
    T* find(const std::string& name) {
        // Gives null for an unknown name and also for a widget of another type, so a wrong T looks
        // like a missing widget.
        return dynamic_cast<T*>(seekWidgetByName(root, name));
    }
};
}  // namespace

TEST(LayoutLoader, BuildsEveryNamedWidgetWithItsKindAndFields) {
    LoadedSample s;
    ASSERT_NE(s.root, nullptr);
    const std::vector<std::pair<std::string, std::string>> named = {
        {"root", "Layout"},        {"sure", "Button"},   {"icon", "ImageView"}, {"bar", "LoadingBar"},
        {"frame", "Scale9Sprite"}, {"group", "Node"},    {"deep", "ImageView"}, {"scroll", "ScrollView"},
        {"scroll_bg", "Layout"},   {"list", "ListView"}, {"row_1", "Layout"},   {"row_2", "Layout"},
    };
    for (const auto& [name, kind] : named) {
        // The search includes the widget it starts from, as the "root" entry shows, and reaches
        // nested ones such as "scroll_bg".
        Widget* w = seekWidgetByName(s.root, name);
        // Stops the test here, because the next line would follow a null pointer.
        ASSERT_NE(w, nullptr) << name;
        EXPECT_STREQ(w->getKind(), kind.c_str()) << name;
    }

    auto* sure = s.find<Button>("sure");
    EXPECT_EQ(sure->getTag(), 11);
    EXPECT_EQ(sure->getContentSize(), Size(120, 50));  // from its picture
    EXPECT_EQ(sure->getPressedFile(), "pictures/button_down.png");
    EXPECT_TRUE(sure->isTouchEnabled());
    EXPECT_EQ(sure->getTitleText(), "OK");
    EXPECT_FLOAT_EQ(sure->getTitleFontSize(), 30);

    auto* title = s.find<Text>("title");
    EXPECT_EQ(title->getString(), "Level 12");
    EXPECT_FLOAT_EQ(title->getFontSize(), 40);
    auto* gold = s.find<TextAtlas>("gold_num");
    EXPECT_EQ(gold->getString(), "1234");
    EXPECT_EQ(gold->getCharMapFile(), "pictures/digits.png");
    // Four digits in 40 make each one 10 wide. Two digits then give 20, so the size must follow
    // the string when it changes.
    EXPECT_EQ(gold->getContentSize(), Size(40, 14));
    gold->setString("99");
    EXPECT_EQ(gold->getContentSize(), Size(20, 14));

    auto* icon = s.find<ImageView>("icon");
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(icon->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(icon->getRotation(), 30);
    EXPECT_EQ(icon->getOpacity(), 180);
    EXPECT_EQ(icon->getColor(), Color3B(255, 200, 100));
    EXPECT_EQ(icon->getLocalZOrder(), 2);
    EXPECT_EQ(s.root->getChildren().back(), icon);

    EXPECT_FLOAT_EQ(s.find<LoadingBar>("bar")->getPercent(), 25);
    EXPECT_EQ(s.find<Scale9Sprite>("frame")->getContentSize(), Size(300, 120));
    EXPECT_EQ(s.find<Scale9Sprite>("frame")->getCapInsets(), (CapInsets{10, 10, 10, 10}));
    EXPECT_FALSE(s.find<Widget>("group")->isVisible());
    EXPECT_TRUE(s.find<Widget>("deep")->isTouchEnabled());

    auto* scroll = s.find<ScrollView>("scroll");
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(200, 900));
    EXPECT_FLOAT_EQ(scroll->getScrolledPercentVertical(), 0);  // starts at the top
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    // The scroll view's own lookup by name and the search from the root must lead to the same
    // widget.
    EXPECT_EQ(scroll->getChildByName("scroll_bg"), s.find<Widget>("scroll_bg"));

    auto* list = s.find<ListView>("list");
    // An assertion and not an expectation, since the lines below take items 0 and 1 without asking
    // whether they exist.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "row_2");
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 240);  // 300 - 60
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 170);  // below the first and the margin
}

TEST(LayoutLoader, TimelinePlaysOnceThroughItsKeyframes) {
    LoadedSample s;
    ASSERT_NE(s.root, nullptr);
    RefPtr<ActionTimeline> timeline = LayoutLoader::createTimeline("sample.csb");  // outlives its run
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 60);
    s.root->runAction(timeline);
    // Playing starts after the action is attached to the root. The values of the start frame are
    // applied at once: the button's opacity is already 0 below, before any time has passed.
    timeline->gotoFrameAndPlay(0, false);
    auto* icon = s.find<ImageView>("icon");
    auto* sure = s.find<Button>("sure");
    auto* group = s.find<Widget>("group");
    auto* deep = s.find<ImageView>("deep");
    EXPECT_EQ(sure->getOpacity(), 0);

    s.h.advance(0.5);  // frame 15 at 30 frames a second
    // The icon moves 5 a frame from 100: 100 + 15 * 5 = 175 here, then 250 at frame 30 and 400 at
    // frame 60.
    EXPECT_NEAR(icon->getPositionX(), 175, 0.01);
    // The fade runs from 0 to 255 over 30 frames. At half time the easing gives 1 - 0.5 * 0.5 =
    // 0.75, and 191.25 ends up as 191.
    EXPECT_EQ(sure->getOpacity(), 191);  // quad-out half way: 0.75 of 255
    EXPECT_EQ(deep->getFile(), "pictures/icon.png");

    s.h.advance(0.5);  // frame 30: half way across
    EXPECT_NEAR(icon->getPositionX(), 250, 0.01);
    EXPECT_EQ(sure->getOpacity(), 255);
    EXPECT_FALSE(group->isVisible());
    // A picture name cannot be blended, so it changes in one step: still the first at frame 15,
    // the second by frame 30.
    EXPECT_EQ(deep->getFile(), "pictures/icon_alt.png");

    s.h.advance(0.5);  // frame 45
    EXPECT_TRUE(group->isVisible());

    // Would lead to frame 75, past the end at 60. The icon must rest on its last value, and the
    // finished action must leave the root.
    s.h.advance(1.0);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 400);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(s.root->getNumberOfRunningActions(), 0u);
}

TEST(LayoutLoader, LoopingTimelineStartsAgainAtItsStartFrame) {
    LoadedSample s;
    ASSERT_NE(s.root, nullptr);
    RefPtr<ActionTimeline> timeline = LayoutLoader::createTimeline("sample.csb");  // outlives its run
    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    s.root->runAction(timeline);
    timeline->gotoFrameAndPlay(20, true);
    s.h.advance(3.0);  // 90 frames: 20 -> 60, then 20 -> 60 is 40 more, then 10 into the third pass
    EXPECT_EQ(ends, 2);
    // Ten frames into the third pass is frame 30, where the icon is at 250. Going back to frame 0
    // instead would give a single end and stop at frame 50, with the icon at 350.
    EXPECT_NEAR(s.find<ImageView>("icon")->getPositionX(), 250, 0.01);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST(LayoutLoader, TimelineOfAFileWithoutOneIsEmpty) {
    Harness h;
    ActionTimeline* t = LayoutLoader::createTimelineFromText(R"({"root": {"kind": "Node"}})", "plain.csb");
    // A layout without a timeline is no fault, so the result is an empty timeline; null is kept
    // for broken input.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDuration(), 0);
    EXPECT_TRUE(t->getTracks().empty());
}

TEST(LayoutLoader, BrokenFilesGiveNullAndALineNamingTheFileAndTheFault) {
    // "what" only labels a failure. "expected" is the part of the message that tells this fault
    // from the others.
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // part of the log line
    };
    // Places are given as a path from the root with children counted from zero, so a bad position
    // in the first child is reported at root/children[0]. An unknown kind is normally skipped, but
    // at the root that leaves no widget at all, so the "Slider" case gives null as well.
    const std::vector<Case> cases = {
        {"empty", "", "the file is empty"},
        {"truncated", R"({"root": {"kind": "Layout", "children": [{"kind": "Button")",
         "not valid JSON at line 1"},
        {"not an object", "[1, 2]", "the top level must be an object"},
        {"no root", R"({"timeline": {"frames": 1}})", "has no \"root\""},
        {"root not an object", R"({"root": 3})", "must be an object"},
        {"no kind", R"({"root": {"name": "a"}})", "widget \"a\" at root: has no \"kind\""},
        {"kind not a string", R"({"root": {"kind": 5}})", "\"kind\" must be a string"},
        {"position a string",
         R"({"root": {"kind": "Node", "children": [{"kind": "Node", "name": "b", "position": "1,2"}]}})",
         "widget \"b\" at root/children[0]: \"position\" must be [x, y] numbers"},
        {"opacity too big", R"({"root": {"kind": "Node", "opacity": 300}})",
         "\"opacity\" must be a whole number from 0 to 255"},
        {"colour too short", R"({"root": {"kind": "Node", "color": [1, 2]}})", "\"color\" must be [r, g, b]"},
        {"children not a list", R"({"root": {"kind": "Node", "children": {}}})",
         "\"children\" must be an array"},
        {"pictures not an object", R"({"root": {"kind": "Button", "pictures": "a.png"}})",
         "\"pictures\" must be an object"},
        {"bad gravity", R"({"root": {"kind": "ListView", "gravity": "up"}})", "\"gravity\" must be"},
        {"unsupported version", R"({"version": 7, "root": {"kind": "Node"}})",
         "format version 7 is not supported"},
        {"unknown root kind", R"({"root": {"kind": "Slider"}})", "nothing to show"},
        {"char map incomplete",
         R"({"root": {"kind": "TextAtlas", "charMap": {"file": "d.png", "itemWidth": 10}}})",
         "\"charMap\" needs"},
        {"start char too long",
         R"({"root": {"kind": "TextAtlas", "charMap": {"file": "d.png", "itemWidth": 10,
            "itemHeight": 10, "startChar": "01"}}})",
         "must be one character"},
        {"font size zero", R"({"root": {"kind": "Text", "fontSize": 0}})", "\"fontSize\" must be above 0"},
        {"bad dock", R"({"root": {"kind": "Layout", "dock": "left"}})", "\"dock\" must be"},
    };
    for (const auto& c : cases) {
        // Declared before the capture, so the capture goes first at the end of each pass and puts
        // the sink back while the harness is still there.
        Harness h;
        LogCapture log;
        EXPECT_EQ(LayoutLoader::createNodeFromText(c.text, "dialogs/broken.csb"), nullptr) << c.what;
        ASSERT_FALSE(log.lines.empty()) << c.what;
        // Only the last line is examined, so notes logged before the fault do not matter. It must
        // name the file passed in, though the text never came from that file.
        EXPECT_NE(log.lines.back().find("layout \"dialogs/broken.csb\""), std::string::npos) << log.all();
        EXPECT_NE(log.lines.back().find(c.expected), std::string::npos) << c.what << ": " << log.all();
    }
}

TEST(LayoutLoader, BrokenTimelinesGiveNull) {
    // Keys may lie on the last frame: with 10 frames, 10 is still in range and 11 is not. Speed
    // has limits on both sides, so 0 and 1e30 fail although both are valid JSON numbers.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"root": {"kind": "Node"}, "timeline": {"speed": 60}})", "has no \"frames\""},
        {R"({"root": {"kind": "Node"}, "timeline": {"frames": -1}})", "\"frames\" must be a whole number"},
        {R"({"root": {"kind": "Node"}, "timeline": {"frames": 10, "speed": 0}})",
         "\"speed\" must be above 0"},
        {R"({"root": {"kind": "Node"}, "timeline": {"frames": 10, "speed": 1e30}})",
         "at most 1000 frames per second"},
        {R"({"root": {"kind": "Node"}, "timeline": {"frames": 10, "tracks": [{"node": "a", "property": "position",
            "keys": [{"frame": 0, "value": 5}]}]}})",
         "timeline track 0 key 0: \"value\" must be [x, y] numbers"},
        {R"({"root": {"kind": "Node"}, "timeline": {"frames": 10, "tracks": [{"node": "a", "property": "opacity",
            "keys": [{"frame": 11, "value": 5}]}]}})",
         "\"frame\" must be a whole number from 0 to 10"},
        {R"({"root": {"kind": "Node"}, "timeline": {"frames": 10, "tracks": [{"property": "opacity", "keys": []}]}})",
         "a track needs \"node\", \"property\" and \"keys\""},
    };
    for (const auto& [text, expected] : cases) {
        Harness h;
        LogCapture log;
        // The root in these texts is sound, so the null comes from the timeline part alone.
        EXPECT_EQ(LayoutLoader::createTimelineFromText(text, "t.csb"), nullptr) << text;
        ASSERT_FALSE(log.lines.empty()) << text;
        EXPECT_NE(log.lines.back().find(expected), std::string::npos) << log.all();
    }
}

TEST(LayoutLoader, MissingFileGivesNullAndSaysSo) {
    Harness h(fixtureAssets());
    LogCapture log;
    EXPECT_EQ(LayoutLoader::createNode("nowhere/Missing.csb"), nullptr);
    // The same missing name is tried through both loaders, because each of them reads the file for
    // itself.
    EXPECT_EQ(LayoutLoader::createTimeline("nowhere/Missing.csb"), nullptr);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("layout \"nowhere/Missing.csb\": cannot read the file"),
              std::string::npos)
        << log.all();
}

TEST(LayoutLoader, UnknownKindsAndFieldsAreLoggedAndSkipped) {
    Harness h;
    LogCapture log;
    // One text serves both loaders and mixes good parts with unknown ones at several levels: a
    // field, a kind, a picture state, a track property and an ease. The good parts must survive.
    const char* text = R"({"root": {"kind": "Layout", "name": "root", "sparkle": 3, "children": [
        {"kind": "Slider", "name": "volume", "children": [{"kind": "Button", "name": "knob"}]},
        {"kind": "Button", "name": "ok", "percent": 40, "pictures": {"normal": "", "hover": "x.png"}}
      ]}, "author": "me",
      "timeline": {"frames": 5, "tracks": [{"node": "ok", "property": "wobble", "keys": []},
        {"node": "ok", "property": "rotation", "keys": [{"frame": 0, "value": 1, "ease": "twirl"}]}]}})";
    Widget* root = LayoutLoader::createNodeFromText(text, "odd.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(seekWidgetByName(root, "ok"), nullptr);
    EXPECT_EQ(seekWidgetByName(root, "volume"), nullptr);
    // The knob is of a known kind but goes with its parent; children of a skipped widget are not
    // moved up to the next one.
    EXPECT_EQ(seekWidgetByName(root, "knob"), nullptr);
    ActionTimeline* timeline = LayoutLoader::createTimelineFromText(text, "odd.csb");
    ASSERT_NE(timeline, nullptr);
    // Of the two tracks only "wobble" is dropped. The rotation track stays, since an unknown ease
    // is logged but does not cost the track.
    EXPECT_EQ(timeline->getTracks().size(), 1u);
    // Gathered after both calls, because the expected messages come partly from the widgets and
    // partly from the timeline.
    std::string all = log.all();
    for (const char* expected :
         {"layout \"odd.csb\": widget \"root\" at root: unknown field \"sparkle\", skipped",
          "widget \"volume\" at root/children[0]: unknown kind \"Slider\", skipped with its children",
          "field \"percent\" is not used by kind Button", "unknown field \"pictures.hover\"",
          "unknown field \"author\"", "unknown property \"wobble\", track skipped", "unknown ease \"twirl\""})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
}

TEST(LayoutLoader, TracksForMissingNodesAreLoggedWhenTheTimelineStarts) {
    Harness h;
    LogCapture log;
    Widget* root = LayoutLoader::createNodeFromText(R"({"root": {"kind": "Node", "name": "r"}})", "m.csb");
    // The timeline is built without the tree it will drive, so a track for "ghost" is accepted
    // here.
    ActionTimeline* t = LayoutLoader::createTimelineFromText(
        R"({"root": {"kind": "Node"}, "timeline": {"frames": 4, "tracks": [{"node": "ghost", "property": "opacity",
            "keys": [{"frame": 0, "value": 5}]}]}})",
        "m.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(t, nullptr);
    root->runAction(t);
    // Only now are names matched with widgets under the root, so the message is looked for after
    // playing has begun and some time has passed.
    t->gotoFrameAndPlay(0, true);
    h.advance(0.2);
    EXPECT_NE(log.all().find("timeline \"m.csb\": no node \"ghost\" to animate"), std::string::npos)
        << log.all();
}
