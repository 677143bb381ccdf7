/*
 * Tests keyframe timelines: the easing curves by name, the lookup of animated nodes by path, and
 * the control of playback. Each playback test builds widgets in a running scene, runs a timeline
 * on one of them, steps the harness clock and reads the animated property back from the node.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiStage.h"
#include "engine/action/Easing.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiStage;

namespace {
// Builds one key. Properties with a single value, such as rotation and opacity, use x alone;
// position uses both x and y.
TimelineKey key(int frame, float x, float y = 0, TimelineEase ease = TimelineEase::LINEAR) {
    TimelineKey k;
    k.frame = frame;
    k.x = x;
    k.y = y;
    k.ease = ease;
    return k;
}
}  // namespace

TEST(Timeline, EasesStartAtZeroEndAtOneAndMatchTheirCurves) {
    struct Case {
        const char* name;
        float half;  // value at t = 0.5
    };
    // An "out" curve mirrors its "in" curve, so their halves add up to 1, as 0.125 and 0.875 do.
    // The back pair leaves the 0 to 1 range: about -0.088 and 1.088. The last three take their
    // value from the engine's easing functions, so they check that the name leads to the same
    // curve.
    const Case cases[] = {
        {"linear", 0.5f},
        {"sineIn", 1 - std::cos(3.14159265f / 4)},
        {"sineOut", std::sin(3.14159265f / 4)},
        {"sineInOut", 0.5f},
        {"quadIn", 0.25f},
        {"quadOut", 0.75f},
        {"quadInOut", 0.5f},
        {"cubicIn", 0.125f},
        {"cubicOut", 0.875f},
        {"cubicInOut", 0.5f},
        {"backIn", 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"backOut", 1 - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"elasticOut", static_cast<float>(easing::elasticOut(0.5))},
        {"bounceOut", static_cast<float>(easing::bounceOut(0.5))},
        {"expoOut", static_cast<float>(easing::exponentialOut(0.5))},
    };
    for (const auto& c : cases) {
        TimelineEase ease;
        // The ease has no value until the lookup succeeds, so a failure must end the test before
        // it is used.
        ASSERT_TRUE(easeFromName(c.name, ease)) << c.name;
        EXPECT_NEAR(applyEase(ease, 0), 0, 1e-4) << c.name;
        EXPECT_NEAR(applyEase(ease, 1), 1, 1e-3) << c.name;
        EXPECT_NEAR(applyEase(ease, 0.5f), c.half, 1e-4) << c.name;
    }
    TimelineEase ease;
    EXPECT_FALSE(easeFromName("wobbly", ease));
}

TEST(Timeline, HoldsConstantKeysAndFindsNodesByPath) {
    UiStage s;
    Widget* root = Widget::create();
    root->setName("root");
    // Both panels hold a child named "number", so the name alone is ambiguous and the track needs
    // the path "right/number".
    for (const char* panel : {"left", "right"}) {
        Widget* p = Widget::create();
        p->setName(panel);
        Widget* number = Widget::create();
        number->setName("number");
        p->addChild(number);
        root->addChild(p);
    }
    s.scene->addChild(root);
    TimelineTrack rotation{
        "right/number", TimelineProperty::ROTATION, {key(0, 0, 0, TimelineEase::CONSTANT), key(10, 90)}};
    TimelineTrack position{"root", TimelineProperty::POSITION, {key(0, 0, 0), key(10, 100, 50)}};
    RefPtr<ActionTimeline> t = ActionTimeline::create(10, 10, {rotation, position}, "test");
    t->gotoFrameAndPause(5);  // before it runs: shown when it starts
    root->runAction(t);
    Node* right = root->getChildByName("right")->getChildByName("number");
    Node* left = root->getChildByName("left")->getChildByName("number");
    // A linear key would show 45 at frame 5.
    EXPECT_FLOAT_EQ(right->getRotation(), 0);  // held until frame 10
    EXPECT_EQ(root->getPosition(), Vec2(50, 25));
    s.h.advance(1);
    EXPECT_EQ(root->getPosition(), Vec2(50, 25));  // paused
    // Jumping on a running timeline takes effect at once; no frame is run before the checks.
    t->gotoFrameAndPause(10);
    EXPECT_FLOAT_EQ(right->getRotation(), 90);
    EXPECT_FLOAT_EQ(left->getRotation(), 0);
}

TEST(Timeline, ResumesWherePausedAndCanRunTwiceAsFast) {
    UiStage s;
    Widget* w = Widget::create();
    w->setName("w");
    s.scene->addChild(w);
    RefPtr<ActionTimeline> t = ActionTimeline::create(
        60, 60, {TimelineTrack{"w", TimelineProperty::OPACITY, {key(0, 0), key(60, 240)}}}, "t");
    w->runAction(t);
    t->gotoFrameAndPlay(0, false);
    s.h.advance(0.25);
    // A quarter of a second at 60 frames a second is frame 15, and 240 x 15 / 60 = 60.
    EXPECT_EQ(w->getOpacity(), 60);
    t->pause();
    s.h.advance(0.25);
    EXPECT_EQ(w->getOpacity(), 60);
    t->resume();
    t->setTimeSpeed(2);
    s.h.advance(0.25);
    // At double speed the same quarter second covers 30 frames: from 15 to 45, where the opacity
    // is 240 x 45 / 60 = 180.
    EXPECT_EQ(w->getOpacity(), 180);
    EXPECT_TRUE(t->isPlaying());
}
