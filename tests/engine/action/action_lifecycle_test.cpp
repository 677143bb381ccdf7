#include <gtest/gtest.h>

#include <functional>
#include "ActionStage.h"

#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"

using namespace engine;

// Run under ASan: the removed nodes must stay valid until the action returns.
TEST(ActionLifecycle, NodeMayRemoveItselfAndItsParentFromItsOwnCall) {
    ActionStage s;
    WeakPtr<Node> parent = Node::create();
    WeakPtr<Node> child = Node::create();
    s.scene->addChild(parent.get());
    parent->addChild(child.get());
    int after = 0;
    child->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                          child->removeFromParent();
                                          parent->removeFromParent();
                                      }),
                                      CallFunc::create([&] { ++after; }), MoveBy::create(0.1f, {5, 5})));
    parent->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    s.frames(6);
    EXPECT_EQ(s.scene->getChildrenCount(), 1u);  // only the stage node is left
    EXPECT_EQ(after, 0) << "a stopped sequence ran on";
    s.frames(2);  // the frame's pool drain lets them go
    EXPECT_FALSE(child);
    EXPECT_FALSE(parent);
    s.frames(10);
}

TEST(ActionLifecycle, EveryCompositeStopsWhenItsCallRemovesTheNode) {
    using Wrap = std::function<Action*(FiniteTimeAction * removal, FiniteTimeAction * after)>;
    const std::pair<const char*, Wrap> wrappers[] = {
        {"Spawn", [](auto* r, auto* a) { return Spawn::create(r, a); }},
        {"Repeat", [](auto* r, auto* a) { return Repeat::create(Sequence::create(r, a), 3); }},
        {"RepeatForever", [](auto* r, auto* a) { return RepeatForever::create(Sequence::create(r, a)); }},
        {"Ease", [](auto* r, auto* a) { return EaseInOut::create(Sequence::create(r, a), 2); }},
    };
    for (const auto& [name, wrap] : wrappers) {
        SCOPED_TRACE(name);
        ActionStage s;
        WeakPtr<Node> parent = Node::create();
        WeakPtr<Node> child = Node::create();
        s.scene->addChild(parent.get());
        parent->addChild(child.get());
        int after = 0;
        auto* removal = Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                             child->removeFromParent();
                                             parent->removeFromParent();
                                         }));
        auto* later = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++after; }));
        child->runAction(wrap(removal, later));
        s.frames(20);
        EXPECT_FALSE(child);
        EXPECT_FALSE(parent);
        EXPECT_EQ(after, 0);
    }
}

TEST(ActionLifecycle, RemoveSelfTakesTheNodeOffItsParent) {
    ActionStage s;
    WeakPtr<Node> gone = Node::create();
    s.scene->addChild(gone.get());
    gone->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create()));
    s.frames(5);
    EXPECT_EQ(gone->getParent(), s.scene);
    s.frames(1);
    s.frames(1);
    EXPECT_FALSE(gone);
}

TEST(ActionLifecycle, StopActionByTagStopsOnlyThatAction) {
    ActionStage s;
    Action* move = s.node->runAction(MoveBy::create(1, {100, 0}));
    move->setTag(7);
    s.node->runAction(RotateBy::create(1, 90))->setTag(8);
    s.frames(30);
    EXPECT_EQ(s.node->getActionByTag(7), move);
    s.node->stopActionByTag(7);
    EXPECT_EQ(s.node->getActionByTag(7), nullptr);
    float stoppedAt = s.node->getPositionX();
    s.frames(30);
    EXPECT_EQ(s.node->getPositionX(), stoppedAt);
    EXPECT_EQ(s.node->getRotation(), 90);
}

TEST(ActionLifecycle, StoppingASequenceMidwayRunsNothingMore) {
    ActionStage s;
    int calls = 0;
    s.node->runAction(Sequence::create(MoveBy::create(0.2f, {10, 0}), CallFunc::create([&] { ++calls; })))
        ->setTag(3);
    s.frames(6);
    s.node->stopActionByTag(3);
    s.frames(30);
    EXPECT_EQ(calls, 0);
}

TEST(ActionLifecycle, ActionsWaitWhileTheNodeIsOffStageAndResumeOnReAdd) {
    ActionStage s;
    RefPtr<Node> node = Node::create();
    int calls = 0;
    node->runAction(Sequence::create(MoveTo::create(0.2f, {100, 0}), CallFunc::create([&] { ++calls; })));
    s.frames(10);  // not on stage yet: nothing moves
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    s.scene->addChild(node);
    s.frames(6);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    s.scene->removeChild(node, false);  // off stage, actions kept
    s.frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(calls, 0);
    s.scene->addChild(node);
    s.frames(6);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(calls, 1);
}

TEST(ActionLifecycle, RemovingWithCleanupDropsTheActions) {
    ActionStage s;
    RefPtr<Node> node = Node::create();
    s.scene->addChild(node);
    node->runAction(MoveTo::create(1, {100, 0}));
    s.frames(3);
    s.scene->removeChild(node, true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Run under ASan: a node freed by another node's action must not be stepped
// later in the same pass. Off stage and resumed by hand, it is not paused on exit.
TEST(ActionLifecycle, AnActionMayFreeANodeWhoseActionsRunLaterInTheFrame) {
    ActionStage s;
    RefPtr<Node> holder(Node::create());
    WeakPtr<Node> victim = holder.get();
    s.node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { holder.reset(); })));
    victim->runAction(MoveBy::create(1, {100, 0}));
    victim->resume();
    s.frames(2);  // the pool lets go of the victim: only the holder keeps it now
    ASSERT_TRUE(victim);
    EXPECT_GT(victim->getPositionX(), 0);
    s.frames(3);
    EXPECT_FALSE(victim);
    s.frames(2);
}

// A node that dies mid-frame and a node then made at its address are two targets: the new one's
// action waits for the next frame, as any action added while the frame steps does.
TEST(ActionLifecycle, ANodeMadeAtADeadNodesAddressStartsAfresh) {
    ActionStage s;
    Node* doomed = Node::create();
    s.scene->addChild(doomed);
    int frame = 0, killedAt = -1, newcomerRanAt = -1;
    bool sameAddress = false;
    s.node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
        const void* address = doomed;
        doomed->removeFromParent();  // the scene held the last reference: it dies here
        Node* newcomer = Node::create();
        s.scene->addChild(newcomer);
        sameAddress = newcomer == address;
        killedAt = frame;
        newcomer->runAction(CallFunc::create([&] { newcomerRanAt = frame; }));
    })));
    doomed->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    for (frame = 1; frame <= 10; ++frame) s.frames(1);
    if (!sameAddress) GTEST_SKIP() << "the allocator gave the new node another address";
    ASSERT_GE(killedAt, 1);
    EXPECT_EQ(newcomerRanAt, killedAt + 1);
}
