/*
 * Runs sequences, spawns and repeats on a stage's node for a counted number of frames, then checks
 * where the node stands, which callbacks fired and whether the action is still attached. A frame
 * lasts 1/60 s, so the expected frame is the duration times 60: 0.1 s is 6 frames. Every test
 * builds its own stage, and callbacks write into the test's local variables by reference, so those
 * locals must outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ActionStage.h"
#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"

using namespace engine;

TEST(Sequence, CallAfterAMoveFiresOnTheFrameThatCrossesItsTimeWithTheNodeOnTarget) {
    ActionStage s;
    int calls = 0;
    unsigned callFrame = 0;
    Vec2 seenAtCall;
    unsigned start = s.h.frames();
    s.node->runAction(Sequence::create(MoveTo::create(0.2f, {120, 80}), CallFunc::create([&] {
                                           ++calls;
                                           // The counter still holds the number of finished frames
                                           // while a callback runs, hence the + 1.
                                           callFrame = s.h.frames() + 1;  // the frame in progress
                                           seenAtCall = s.node->getPosition();
                                       })));
    // The move takes 0.2 s, or 12 frames. After 11 the call must still be pending, and the twelfth
    // both ends the move and fires it.
    s.frames(11);
    EXPECT_EQ(calls, 0);
    s.frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callFrame - start, 12u);
    EXPECT_EQ(seenAtCall, Vec2(120, 80));
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
    s.frames(30);
    EXPECT_EQ(calls, 1);
}

TEST(Sequence, LeftoverTimeCarriesIntoTheNextActionInTheSameFrame) {
    ActionStage s;
    // 0.05 s is three frames; the second move gets the same frames' remainder.
    s.node->runAction(Sequence::create(MoveBy::create(0.05f, {30, 0}), MoveBy::create(0.1f, {0, 60})));
    // Four frames are 0.0667 s: 0.05 s finish the first move, and the 0.0167 s left are a sixth of
    // the second, so y is 60 / 6 = 10. Dropping the remainder at the switch would leave y at 0.
    s.frames(4);
    EXPECT_EQ(s.node->getPositionX(), 30);
    EXPECT_NEAR(s.node->getPositionY(), 10, 1e-3);
    s.frames(6);
    EXPECT_EQ(s.node->getPosition(), Vec2(30, 60));
}

TEST(Sequence, InstantActionsFireInOrderWhenTheirTimeComes) {
    ActionStage s;
    std::vector<std::pair<char, unsigned>> log;
    unsigned start = s.h.frames();
    auto mark = [&](char c) {
        // The letter is captured by value because the callback runs after mark has returned and
        // its parameter is gone.
        return CallFunc::create([&, c] { log.push_back({c, s.h.frames() + 1 - start}); });
    };
    s.node->runAction(Sequence::create(mark('a'), Hide::create(), mark('b'), DelayTime::create(0.1f),
                                       mark('c'), Show::create(), DelayTime::create(0.1f), mark('d')));
    s.frames(1);
    EXPECT_FALSE(s.node->isVisible());
    s.frames(11);
    EXPECT_TRUE(s.node->isVisible());
    // a, Hide and b take no time and share frame 1 with the start of the first delay. Each delay
    // is 6 frames, which puts c on 6 and d on 12.
    std::vector<std::pair<char, unsigned>> expected = {{'a', 1}, {'b', 1}, {'c', 6}, {'d', 12}};
    EXPECT_EQ(log, expected);
}

TEST(Sequence, OfOnlyInstantActionsRunsThemAllOnTheFirstFrame) {
    ActionStage s;
    int calls = 0;
    s.node->runAction(
        Sequence::create(CallFunc::create([&] { ++calls; }), CallFunc::create([&] { ++calls; })));
    s.frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
}

TEST(Sequence, SkipsMissingActions) {
    ActionStage s;
    auto* seq = Sequence::create(MoveTo::create(0.1f, {5, 5}), static_cast<MoveTo*>(nullptr),
                                 MoveTo::create(0.1f, {9, 9}));
    ASSERT_NE(seq, nullptr);
    // The null entry adds no time and does not cut the sequence short: 0.1 + 0.1 = 0.2 s, and the
    // move behind it still runs.
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.2f);
    s.node->runAction(seq);
    s.frames(12);
    EXPECT_EQ(s.node->getPosition(), Vec2(9, 9));
}

TEST(Spawn, LastsAsLongAsItsLongestActionAndEndsEveryOne) {
    ActionStage s;
    int calls = 0;
    auto* spawn = Spawn::create(MoveTo::create(0.2f, {50, 0}), FadeTo::create(0.5f, 0),
                                CallFunc::create([&] { ++calls; }));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    s.node->runAction(spawn);
    // Frame 12 is the end of the 0.2 s move, while the 0.5 s fade has 18 frames to go.
    s.frames(12);
    EXPECT_EQ(s.node->getPosition(), Vec2(50, 0));
    EXPECT_GT(s.node->getOpacity(), 0);
    // The finished move no longer holds the node: the game may place it.
    s.node->setPosition(7, 7);
    // 12 + 17 = 29 of the 30 frames, so the spawn must still be attached; the next frame ends it.
    s.frames(17);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u);
    s.frames(1);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s.node->getOpacity(), 0);
    EXPECT_EQ(s.node->getPosition(), Vec2(7, 7));
    EXPECT_EQ(calls, 1);
}

TEST(Repeat, RunsItsActionTheGivenNumberOfTimes) {
    struct Count {
        unsigned times;
        int expected;
    } counts[] = {{0, 0}, {1, 1}, {3, 3}};
    // Zero times is a valid count: the duration is 0, the callback stays silent and the action
    // still removes itself.
    for (const Count& c : counts) {
        SCOPED_TRACE(c.times);
        ActionStage s;
        std::vector<unsigned> fired;
        unsigned start = s.h.frames();
        auto* tick = Sequence::create(DelayTime::create(0.1f),
                                      CallFunc::create([&] { fired.push_back(s.h.frames() + 1 - start); }));
        auto* repeat = Repeat::create(tick, c.times);
        EXPECT_FLOAT_EQ(repeat->getDuration(), 0.1f * c.times);
        s.node->runAction(repeat);
        // Far more than the 18 frames the longest case needs, so a surplus run would show up in
        // fired.
        s.frames(120);
        ASSERT_EQ(int(fired.size()), c.expected);
        for (size_t i = 0; i < fired.size(); ++i)
            EXPECT_EQ(fired[i], 6 * (i + 1));
        EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
    }
}

// Each round of MoveBy must start from the node's current position. Four rounds of 6 frames give 4
// * 10 = 40; going back to the first start would end at 10.
TEST(Repeat, RestartsRelativeActionsFromWhereTheyStopped) {
    ActionStage s;
    s.node->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 4));
    s.frames(24);
    EXPECT_NEAR(s.node->getPositionX(), 40, 1e-4);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
}

TEST(RepeatForever, KeepsGoingUntilStopped) {
    ActionStage s;
    int ticks = 0;
    s.node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++ticks; }))));
    // 10 s hold 40 rounds of 0.25 s, the last one ending right at the end of the span, so time
    // lost between rounds would cost a tick.
    s.h.advance(10.0);
    EXPECT_EQ(ticks, 40);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u);
    s.node->stopAllActions();
    s.h.advance(1.0);
    EXPECT_EQ(ticks, 40);
}

// An instant action uses up no time, so repeating until the frame's time is spent would never
// finish. One run a frame is the rule that keeps this loop bounded.
TEST(RepeatForever, OfAnInstantActionActsOnceAFrame) {
    ActionStage s;
    int calls = 0;
    s.node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    s.frames(5);
    EXPECT_EQ(calls, 5);
}

TEST(Composites, ClonesRunIndependently) {
    ActionStage s;
    Node* other = Node::create();
    s.scene->addChild(other);
    int calls = 0;
    auto* seq =
        Sequence::create(Spawn::create(MoveBy::create(0.1f, {10, 0}), RotateBy::create(0.2f, 90)),
                         Repeat::create(MoveBy::create(0.1f, {0, 5}), 2), CallFunc::create([&] { ++calls; }));
    s.node->runAction(seq);
    // Cloned after the original was started but before a frame has run. Both must then move their
    // own node, with no shared progress or start position.
    other->runAction(seq->clone());
    // The spawn lasts 0.2 s and the two repeats another 0.2 s, 24 frames in all.
    s.frames(24);
    for (Node* n : {s.node, other}) {
        EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
        EXPECT_NEAR(n->getPositionY(), 10, 1e-4);
        EXPECT_EQ(n->getRotation(), 90);
    }
    // The clone's callback refers to the same counter, so one call from each sequence makes 2.
    EXPECT_EQ(calls, 2);
}
