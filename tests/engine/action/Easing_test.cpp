/*
 * Checks the easing curves twice against one table: first as plain functions, then through the
 * action wrappers that move a node. The remaining tests cover what a curve above 1 does to a spawn
 * and a sequence, cloning, and wrapping null.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ActionStage.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/IntervalActions.h"

using namespace engine;

namespace {
// Curve values worked out by hand from the standard easing equations.
struct Sample {
    // t is the progress put in, the rest are the expected results. elastic uses the default second
    // argument and elasticWide passes 0.45; inOut2 and inOut3 are the same curve with rates 2 and
    // 3, for example 0.5 * (2 * 0.25)^2 = 0.125 at t = 0.25.
    double t, elastic, elasticWide, bounce, exponential, inOut2, inOut3;
};
// The wrapper test finds its rows by index, so 0.25, 0.5 and 0.75 must stay at indexes 2, 3 and 4.
const Sample kSamples[] = {
    {0.0, 0, 0, 0, 0, 0, 0},
    {0.1, 1.25, 0.9131759111665348, 0.075625, 0.5, 0.02, 0.004},
    {0.25, 0.9116116523516815, 1.1661157560971687, 0.47265625, 0.8232233047033631, 0.125, 0.0625},
    {0.5, 1.015625, 0.9760611111525319, 0.765625, 0.96875, 0.5, 0.5},
    {0.75, 1.00552427172802, 1.00276213586401, 0.97265625, 0.99447572827198, 0.875, 0.9375},
    {0.9, 0.998046875, 0.998046875, 0.988125, 0.998046875, 0.98, 0.996},
    {1.0, 1, 1, 1, 1, 1, 1},
};
}  // namespace

TEST(Easing, CurvesMatchTheirFormulasAtSamplePoints) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.t);
        EXPECT_NEAR(easing::elasticOut(s.t), s.elastic, 1e-12);
        EXPECT_NEAR(easing::elasticOut(s.t, 0.45), s.elasticWide, 1e-12);
        EXPECT_NEAR(easing::bounceOut(s.t), s.bounce, 1e-12);
        EXPECT_NEAR(easing::exponentialOut(s.t), s.exponential, 1e-12);
        EXPECT_NEAR(easing::inOut(s.t, 2), s.inOut2, 1e-12);
        EXPECT_NEAR(easing::inOut(s.t, 3), s.inOut3, 1e-12);
    }
    // Every curve lands exactly on 1.
    EXPECT_EQ(easing::bounceOut(1), 1.0);
    // At t = 1 the elastic formula's fading term is still nonzero, up to 2^-10, so an exact 1
    // needs the end treated as a case of its own.
    EXPECT_EQ(easing::elasticOut(1, 0.45), 1.0);
}

TEST(Easing, WrappersDriveTheirActionAlongTheCurveAndEndOnTarget) {
    struct Wrapper {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        // Pointer to the Sample column that holds this wrapper's expected values.
        double Sample::*curve;
    } wrappers[] = {
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, &Sample::elastic},
        {"EaseElasticOut 0.45", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); },
         &Sample::elasticWide},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, &Sample::bounce},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         &Sample::exponential},
        {"EaseInOut 3", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, &Sample::inOut3},
    };
    for (const Wrapper& w : wrappers) {
        SCOPED_TRACE(w.name);
        ActionStage s;
        // One second over 1000 units makes x equal 1000 times the curve value.
        auto* eased = w.wrap(MoveTo::create(1, {1000, 0}));
        EXPECT_FLOAT_EQ(eased->getDuration(), 1);
        s.node->runAction(eased);
        int done = 0;
        for (int frame : {15, 30, 45}) {
            // The frames listed are counted from the start, so only the difference to the last
            // stop is run.
            s.frames(frame - done);
            done = frame;
            // Frame 30 is t = 0.5 and gives 30 / 15 + 1 = 3, the 0.5 row.
            const Sample& sample = kSamples[frame / 15 + 1];
            // Frames of float 1/60 s land a hair off the sample time.
            EXPECT_NEAR(s.node->getPositionX(), 1000 * (sample.*w.curve), 0.05) << "frame " << frame;
        }
        s.frames(60 - done);
        EXPECT_EQ(s.node->getPosition(), Vec2(1000, 0));
        EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
    }
}

TEST(Easing, ElasticOvershootReachesTheLongestActionsOfASpawn) {
    ActionStage s;
    // Elastic-out of 0.1 is 1.25: a quarter past the target.
    s.node->runAction(EaseElasticOut::create(
        Spawn::create(MoveTo::create(1, {1000, 0}), ScaleTo::create(0.05f, 2), RotateTo::create(1, 40))));
    // Six frames are t = 0.1. The two one-second actions follow the overshoot, to 1000 * 1.25 =
    // 1250 and 40 * 1.25 = 50, but the 0.05 s scale is already over and must hold at 2.
    s.frames(6);
    EXPECT_NEAR(s.node->getPositionX(), 1250, 0.1);
    EXPECT_NEAR(s.node->getRotation(), 50, 1e-3);
    EXPECT_EQ(s.node->getScale(), 2);
    s.frames(54);
    EXPECT_EQ(s.node->getPosition(), Vec2(1000, 0));
    EXPECT_EQ(s.node->getRotation(), 40);
}

TEST(Easing, ElasticOvershootCarriesIntoTheLastActionOfASequence) {
    ActionStage seq;
    seq.node->runAction(EaseElasticOut::create(
        Sequence::create(MoveTo::create(0.05f, {0, 100}), MoveTo::create(0.95f, {1000, 100}))));
    // Eased progress is again 1.25, past the end of the whole sequence, so the last move has to
    // carry the surplus beyond x = 1000 rather than stop there.
    seq.frames(6);
    EXPECT_GT(seq.node->getPositionX(), 1000);
    seq.frames(54);
    EXPECT_EQ(seq.node->getPosition(), Vec2(1000, 100));
}

TEST(Easing, ACloneEasesTheSameWay) {
    ActionStage s;
    Node* other = Node::create();
    s.scene->addChild(other);
    auto* eased = EaseInOut::create(MoveBy::create(1, {200, 0}), 2);
    s.node->runAction(eased);
    other->runAction(eased->clone());
    // A quarter of the way with rate 2 the curve is at 0.125, and 200 * 0.125 = 25.
    s.frames(15);
    EXPECT_NEAR(s.node->getPositionX(), 25, 1e-2);
    EXPECT_EQ(other->getPosition(), s.node->getPosition());
}

// Null comes back as null instead of a wrapper with nothing inside to drive.
TEST(Easing, WrappingNothingGivesNothing) {
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseElasticOut::create(nullptr), nullptr);
}
