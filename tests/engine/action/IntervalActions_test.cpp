/*
 * Runs interval actions on a staged node and compares the node with expected values after a
 * counted number of frames. In the table-driven test a Look travels the whole path: apply writes
 * the starting one to the node, a factory makes the action, and expectNear and expectExact read
 * the node back at half time and at the end. The expectations rest on sixty frames to a second, so
 * 30 frames are half of a one-second action and frame 60 is its last. The other tests take up
 * turning direction, actions sharing a node, clones and durations of zero or less.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ActionStage.h"
#include "engine/action/IntervalActions.h"

using namespace engine;

namespace {

// Everything an interval action may change on a node.
struct Look {
    // Starting off the origin tells relative from absolute moves: from (10, 20), MoveBy (100,
    // -100) and MoveTo (110, -80) both end at (110, -80), and a mix-up of the two would not.
    Vec2 position{10, 20};
    float scaleX = 1, scaleY = 1, rotation = 0;
    // Must stay within 0 to 255, since apply narrows it to uint8_t and 256 would wrap to 0.
    int opacity = 255;
    Color3B color = Color3B::white();
};

void apply(Node* n, const Look& l) {
    n->setPosition(l.position);
    n->setScale(l.scaleX, l.scaleY);
    n->setRotation(l.rotation);
    n->setOpacity(uint8_t(l.opacity));
    n->setColor(l.color);
}

// For states in mid-flight, where rounding is allowed. Opacity and colour are whole numbers, so
// half of a fade from 255 to 0, 127.5, may read as 127 or 128.
void expectNear(const Node* n, const Look& l) {
    EXPECT_NEAR(n->getPositionX(), l.position.x, 1e-3);
    EXPECT_NEAR(n->getPositionY(), l.position.y, 1e-3);
    EXPECT_NEAR(n->getScaleX(), l.scaleX, 1e-4);
    EXPECT_NEAR(n->getScaleY(), l.scaleY, 1e-4);
    EXPECT_NEAR(n->getRotation(), l.rotation, 1e-3);
    EXPECT_NEAR(n->getOpacity(), l.opacity, 1);
    EXPECT_NEAR(n->getColor().r, l.color.r, 1);
    EXPECT_NEAR(n->getColor().g, l.color.g, 1);
    EXPECT_NEAR(n->getColor().b, l.color.b, 1);
}

// No tolerance at all: the last step has to set the target itself, not a sum of steps that comes
// close to it.
void expectExact(const Node* n, const Look& l) {
    EXPECT_EQ(n->getPosition(), l.position);
    EXPECT_EQ(n->getScaleX(), l.scaleX);
    EXPECT_EQ(n->getScaleY(), l.scaleY);
    EXPECT_EQ(n->getRotation(), l.rotation);
    EXPECT_EQ(n->getOpacity(), l.opacity);
    EXPECT_EQ(n->getColor(), l.color);
}

// Starts from the default Look, so a table row names only what its action changes. The untouched
// fields are still compared, which catches an action that disturbs them.
Look with(std::function<void(Look&)> change) {
    Look l;
    change(l);
    return l;
}

struct Case {
    const char* name;
    Look start;
    // A factory, not a finished action, so the action is made after its own stage exists and not
    // while the table is being built.
    std::function<ActionInterval*()> make;  // one second long
    Look half, end;
};

}  // namespace

TEST(IntervalActions, ReachHalfwayAtHalfTimeAndEndExactlyOnTheLastFrame) {
    const Case cases[] = {
        {"MoveTo",
         {},
         [] {
             return MoveTo::create(1, {110, -80});
         },
         with([](Look& l) {
             l.position = {60, -30};
         }),
         with([](Look& l) {
             l.position = {110, -80};
         })},
        {"MoveBy",
         {},
         [] {
             return MoveBy::create(1, {100, -100});
         },
         with([](Look& l) {
             l.position = {60, -30};
         }),
         with([](Look& l) {
             l.position = {110, -80};
         })},
        {"JumpTo",
         {},
         [] {
             return JumpTo::create(1, {110, 20}, 50, 1);
         },
         with([](Look& l) {
             // The top of the single jump: x is halfway from 10 to 110, and y is the level 20 plus
             // the full height of 50.
             l.position = {60, 70};
         }),
         with([](Look& l) {
             l.position = {110, 20};
         })},
        {"ScaleTo",
         {},
         [] { return ScaleTo::create(1, 3, 0.5f); },
         with([](Look& l) { l.scaleX = 2, l.scaleY = 0.75f; }),
         with([](Look& l) { l.scaleX = 3, l.scaleY = 0.5f; })},
        {"ScaleBy", with([](Look& l) { l.scaleX = l.scaleY = 2; }), [] { return ScaleBy::create(1, 4); },
         with([](Look& l) { l.scaleX = l.scaleY = 5; }), with([](Look& l) { l.scaleX = l.scaleY = 8; })},
        {"RotateTo",
         {},
         [] { return RotateTo::create(1, 90); },
         with([](Look& l) { l.rotation = 45; }),
         with([](Look& l) { l.rotation = 90; })},
        {"RotateBy", with([](Look& l) { l.rotation = 30; }), [] { return RotateBy::create(1, -270); },
         with([](Look& l) { l.rotation = -105; }), with([](Look& l) { l.rotation = -240; })},
        {"FadeTo",
         {},
         [] { return FadeTo::create(1, 55); },
         with([](Look& l) { l.opacity = 155; }),
         with([](Look& l) { l.opacity = 55; })},
        {"FadeOut",
         {},
         [] { return FadeOut::create(1); },
         with([](Look& l) { l.opacity = 128; }),
         with([](Look& l) { l.opacity = 0; })},
        {"FadeIn", with([](Look& l) { l.opacity = 0; }), [] { return FadeIn::create(1); },
         with([](Look& l) { l.opacity = 128; }), with([](Look& l) { l.opacity = 255; })},
        {"TintTo",
         {},
         [] {
             return TintTo::create(1, {55, 255, 0});
         },
         with([](Look& l) {
             // Halfway from white: red (255 + 55) / 2 = 155, green stays at 255, blue 127.5 is
             // written as 128 and checked to within 1.
             l.color = {155, 255, 128};
         }),
         with([](Look& l) {
             l.color = {55, 255, 0};
         })},
        {"BezierTo",
         {},
         [] {
             return BezierTo::create(1, {{10, 120}, {110, 120}, {110, 20}});
         },
         with([](Look& l) {
             // The cubic at t = 0.5 is (P0 + 3 P1 + 3 P2 + P3) / 8: x = (10 + 30 + 330 + 110) / 8
             // = 60 and y = (20 + 360 + 360 + 20) / 8 = 95.
             l.position = {60, 95};
         }),
         with([](Look& l) {
             l.position = {110, 20};
         })},
        {"DelayTime", {}, [] { return DelayTime::create(1); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionStage s;
        apply(s.node, c.start);
        s.node->runAction(c.make());
        s.frames(30);
        expectNear(s.node, c.half);
        // Stops at frame 59, one short of the end, so that finishing a frame early and finishing a
        // frame late fail on different checks.
        s.frames(29);
        EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u) << "done before its time";
        s.frames(1);
        EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u) << "still running after its time";
        expectExact(s.node, c.end);
    }
}

TEST(IntervalActions, RotateToTakesTheShortWayAndEndsOnTheAngleAskedFor) {
    struct Turn {
        // The half value shows the direction taken. From 720 to 90 the difference of -630 comes
        // down to +90 once whole turns are dropped, so halfway is 765; from 0 to 270 the short way
        // is -90, so halfway is -45.
        float from, to, half;
    } turns[] = {{350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {720, 90, 765}, {-170, 170, -180}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(testing::Message() << t.from << " -> " << t.to);
        ActionStage s;
        s.node->setRotation(t.from);
        s.node->runAction(RotateTo::create(1, t.to));
        s.frames(30);
        EXPECT_NEAR(s.node->getRotation(), t.half, 1e-3);
        s.frames(30);
        // The turn from 350 passes through 360, yet the node must read 10 at the end and not 370.
        EXPECT_EQ(s.node->getRotation(), t.to);
    }
}

TEST(IntervalActions, RelativeActionsOnOneNodeAddUp) {
    ActionStage s;
    s.node->runAction(MoveBy::create(1, {100, 0}));
    s.node->runAction(MoveBy::create(1, {100, 0}));
    // Ends at frame 30 while the two longer moves are halfway, so at that point x is 50 + 50 and y
    // is already the full 50. An action that wrote its own start plus progress would wipe out what
    // the others had added.
    s.node->runAction(MoveBy::create(0.5f, {0, 50}));
    s.node->runAction(RotateBy::create(1, 90));
    s.node->runAction(RotateBy::create(0.5f, 45));
    s.node->runAction(ScaleBy::create(1, 2));
    // Relative scales multiply: 2 times 3 gives the 6 expected at the end.
    s.node->runAction(ScaleBy::create(1, 3));
    s.frames(30);
    EXPECT_NEAR(s.node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(s.node->getPositionY(), 50, 1e-3);
    s.frames(30);
    EXPECT_NEAR(s.node->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(s.node->getPositionY(), 50, 1e-3);
    EXPECT_NEAR(s.node->getRotation(), 135, 1e-3);
    EXPECT_NEAR(s.node->getScale(), 6, 1e-4);
}

TEST(IntervalActions, MoveByKeepsAJumpTheGameGivesTheNodeMidway) {
    ActionStage s;
    s.node->runAction(MoveBy::create(1, {100, 0}));
    s.frames(30);
    // The move may only add its own share per frame. If it wrote positions worked out from its
    // start, y would fall back to 0 on the next step.
    s.node->setPosition(s.node->getPosition() + Vec2(0, 40));
    s.frames(30);
    EXPECT_NEAR(s.node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(s.node->getPositionY(), 40, 1e-3);
}

TEST(IntervalActions, ACloneRunsOnAnotherNodeFromThatNodesStart) {
    ActionStage s;
    Node* other = Node::create();
    s.scene->addChild(other);
    other->setPosition(500, 500);
    auto* move = MoveBy::create(0.5f, {10, -10});
    s.node->runAction(move);
    // Cloned after the original was started on the stage node. The clone must take its start from
    // its own node: carrying over the original's would end it at (10, -10), not (510, 490).
    other->runAction(move->clone());
    s.frames(30);
    EXPECT_EQ(s.node->getPosition(), Vec2(10, -10));
    EXPECT_EQ(other->getPosition(), Vec2(510, 490));
}

TEST(IntervalActions, ZeroOrNegativeDurationLandsOnTheFirstFrame) {
    // Progress cannot be had by dividing by these durations, so the action has to jump to its end
    // and be dropped within a single frame.
    for (float duration : {0.f, -1.f}) {
        ActionStage s;
        s.node->runAction(MoveTo::create(duration, {30, 40}));
        s.frames(1);
        EXPECT_EQ(s.node->getPosition(), Vec2(30, 40));
        EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
    }
}
