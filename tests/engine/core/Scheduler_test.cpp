/*
 * Checks when timers, updates and actions fire, in counted frames of 1/60 s. Stage puts a node
 * under a running scene, because schedules stand still for a node that is off stage. The tests
 * then schedule callbacks, advance the harness and compare the counts, also while pausing,
 * removing nodes or changing the scheduler's time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
struct Stage {
    // Declared first, so it is built before the constructor body makes the nodes. The two pointers
    // below own nothing.
    Harness h;
    Scene* scene = nullptr;
    Node* node = nullptr;
    Stage() {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
        h.frame();  // the scene takes the stage
    }
};
}  // namespace

TEST(Scheduler, OneShotFiresOnceOnTheFrameThatReachesItsDelay) {
    Stage s;
    int fired = 0;
    unsigned frameFired = 0;
    s.node->scheduleOnce(
        [&](float) {
            ++fired;
            frameFired = s.h.frames() + 1;  // the frame in progress
        },
        0.2f, "once");
    unsigned start = s.h.frames();
    s.h.advance(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(frameFired - start, 12u);  // 0.2 s is frame 12 at 1/60 s
    EXPECT_FALSE(s.node->isScheduled("once"));
}

TEST(Scheduler, ReschedulingAKeyReplacesIt) {
    Stage s;
    int first = 0, second = 0;
    s.node->scheduleOnce([&](float) { ++first; }, 0.5f, "k");
    s.h.advance(0.25);
    s.node->scheduleOnce([&](float) { ++second; }, 0.5f, "k");
    // At 0.65 s the first timer would be overdue, but the second has waited only 0.4 of its 0.5 s.
    // The 0.2 s that follow take it to 0.6.
    s.h.advance(0.4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    s.h.advance(0.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Scheduler, RepeatsAtItsIntervalAndCountsRepeats) {
    Stage s;
    int forever = 0, limited = 0;
    s.node->schedule([&](float) { ++forever; }, 0.5f, "forever");
    s.node->schedule([&](float) { ++limited; }, 0.1f, 2, 0, "limited");  // once plus two repeats
    s.h.advance(2.0);
    // Four and not five: the first call comes after one full interval, not at the start.
    EXPECT_EQ(forever, 4);
    EXPECT_EQ(limited, 3);
}

TEST(Scheduler, ACallbackMayUnscheduleItself) {
    Stage s;
    int fired = 0;
    s.node->schedule(
        [&](float) {
            // Stops at the third of 60 frames, removing the timer while its own callback is still
            // running.
            if (++fired == 3) s.node->unschedule("self");
        },
        0, "self");
    s.h.advance(1.0);
    EXPECT_EQ(fired, 3);
}

TEST(Scheduler, SchedulesPauseWhileTheNodeIsOffStage) {
    Stage s;
    int ticks = 0;
    s.node->schedule([&](float) { ++ticks; }, 0, "tick");
    s.h.advance(0.1);
    EXPECT_EQ(ticks, 6);
    RefPtr<Node> keep(s.node);
    // Without cleanup the schedule is kept but stands still. The 6 frames off stage add nothing,
    // and the 6 after the return make 12.
    s.node->removeFromParentAndCleanup(false);
    s.h.advance(0.1);
    EXPECT_EQ(ticks, 6);
    s.scene->addChild(s.node);
    s.h.advance(0.1);
    EXPECT_EQ(ticks, 12);
}

TEST(Scheduler, UpdateRunsEveryFrameWithTheFrameTime) {
    Stage s;
    struct Ticker : Node {
        float total = 0;
        void update(float dt) override { total += dt; }
    };
    RefPtr<Ticker> t(new Ticker());
    t->release();  // RefPtr holds the only reference
    s.scene->addChild(t.get());
    t->scheduleUpdate();
    s.h.advance(1.0);
    EXPECT_NEAR(t->total, 1.0f, 1e-4);
}

TEST(Scheduler, APausedNodeStartsNewUpdatesAndActionsPaused) {
    Stage s;
    struct Ticker : Node {
        int ticks = 0;
        void update(float) override { ++ticks; }
    };
    RefPtr<Ticker> t(new Ticker());
    t->release();  // RefPtr holds the only reference
    s.scene->addChild(t.get());
    // Paused before anything is scheduled, so the update and the action added next must take over
    // the paused state and not start running.
    t->pause();
    t->scheduleUpdate();
    t->runAction(MoveBy::create(0.5f, {60, 0}));
    s.h.advance(0.25);
    EXPECT_EQ(t->ticks, 0);
    EXPECT_EQ(t->getPositionX(), 0);
    t->resume();
    // Exactly the length of the move. Had the paused quarter second counted, the move would have
    // ended early, though the position alone would not show it; the check before resume does.
    s.h.advance(0.5);
    EXPECT_EQ(t->ticks, 30);
    EXPECT_EQ(t->getPositionX(), 60);
}

// Run under ASan: the node is held for the length of its own update or timer.
TEST(Scheduler, ANodeMayRemoveItselfFromItsOwnUpdateOrTimer) {
    struct SelfRemover : Node {
        int ticks = 0;
        void update(float) override {
            ++ticks;
            removeFromParent();
            EXPECT_EQ(getParent(), nullptr);  // still here to ask
        }
    };
    for (bool viaTimer : {false, true}) {
        SCOPED_TRACE(viaTimer ? "timer" : "update");
        Stage s;
        auto* n = new SelfRemover();
        WeakPtr<Node> watch = n;
        s.scene->addChild(n);
        n->release();  // the scene holds the only reference
        // Both routes end in the same update, so the removal is tried once from a timer and once
        // from the update call.
        if (viaTimer)
            n->schedule([n](float dt) { n->update(dt); }, 0, "tick");
        else
            n->scheduleUpdate();
        s.h.advance(0.1);
        EXPECT_FALSE(watch);
    }
}

namespace {
// What fires when, as (frame, name): two timers and an action that end close together.
std::vector<std::pair<unsigned, std::string>> timedEvents(int timeScale) {
    Stage s;
    std::vector<std::pair<unsigned, std::string>> events;
    const unsigned start = s.h.frames();
    // frames() has not yet counted the frame in progress, hence the 1. The first frame after start
    // is noted as 1.
    auto note = [&](const char* name) { events.emplace_back(s.h.frames() + 1 - start, name); };
    Director::getInstance()->getScheduler()->setTimeScale(timeScale);
    s.node->scheduleOnce([&](float) { note("timer 0.5"); }, 0.5f, "a");
    s.node->scheduleOnce([&](float) { note("timer 0.55"); }, 0.55f, "b");
    // 0.52 s is 31.2 frames, so the action ends on frame 32, between the timers at 30 and 33. At
    // four times the speed these become frames 8, 8 and 9, where only the order of the notes tells
    // the first two apart.
    s.node->runAction(Sequence::create(DelayTime::create(0.52f), CallFunc::create([&] { note("action"); })));
    s.h.advance(1.0);
    Director::getInstance()->getScheduler()->setTimeScale(1);
    return events;
}
}  // namespace

TEST(Scheduler, ATimeScaleRunsTimeFasterWithEventsInTheirOrder) {
    auto normal = timedEvents(1);
    auto fast = timedEvents(4);
    ASSERT_EQ(normal.size(), 3u);
    ASSERT_EQ(fast.size(), normal.size());
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_EQ(fast[i].second, normal[i].second);
        // Four frames' time in one: the frame is the normal one's, divided by four and rounded up.
        EXPECT_EQ(fast[i].first, (normal[i].first + 3) / 4);
    }
}

TEST(Scheduler, ACallbackThatEndsTheTimeScaleStopsTheFramesRemainingPasses) {
    Stage s;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    scheduler->setTimeScale(8);
    int ticks = 0;
    s.node->schedule(
        [&](float) {
            // At scale 8 a frame makes eight passes. The third sets the scale to 1, which has to
            // cancel the other five, and the next frame then adds a single tick.
            if (++ticks == 3) scheduler->setTimeScale(1);
        },
        0, "tick");
    s.h.frame();
    EXPECT_EQ(ticks, 3);
    s.h.frame();
    EXPECT_EQ(ticks, 4);
}
