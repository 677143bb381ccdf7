/*
 * Covers the node tree: child order, lookup by name, coordinate conversion, cascading opacity and
 * colour, and the callbacks and schedules of a subtree. Order is checked through text: childNames
 * joins the names of the children, and Recorder nodes append their callbacks to a log owned by the
 * test. The later tests put their nodes under a running scene, because entering and ticking depend
 * on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
std::string childNames(const Node* n) {
    std::string out;
    for (const Node* c : n->getChildren())
        out += c->getName();
    return out;
}

Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}
}  // namespace

TEST(Node, ChildrenAreOrderedByZThenArrival) {
    Harness h;
    Node* root = Node::create();
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    // b at -1, d at 0, then a and c, which tie at 1 and so keep the order in which they were
    // added.
    EXPECT_EQ(childNames(root), "bdac");
    root->reorderChild(root->getChildByName("a"), 1);  // re-arrives after c
    EXPECT_EQ(childNames(root), "bdca");
}

TEST(Node, DirectLookupVersusRecursiveFind) {
    Harness h;
    Node* root = Node::create();
    Node* mid = named("mid");
    root->addChild(mid);
    mid->addChild(named("deep"));
    // getChildByName looks at direct children only, and "deep" is a grandchild; findChildByName
    // goes down the tree.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_NE(root->findChildByName("deep"), nullptr);
    EXPECT_EQ(root->findChildByName("missing"), nullptr);
}

TEST(Node, PositiveRotationTurnsClockwise) {
    Harness h;
    Node* n = Node::create();
    n->setRotation(90);
    // With y pointing up, a clockwise quarter turn takes the point on the right to straight below.
    expectNear(n->convertToWorldSpace({1, 0}), {0, -1});
}

TEST(Node, TransformsRoundTripThroughNestedNodes) {
    Harness h;
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    // The anchor of a 20 by 10 node is its point (10, 5), which lands here in the parent. Scaled
    // by 2 and moved by (100, 50) that is (120, 70) in the world, and the rotation leaves it alone
    // because the node turns about its anchor.
    child->setPosition(10, 10);
    child->setRotation(30);
    parent->addChild(child);
    // The anchor point sits at the position in the parent.
    expectNear(child->convertToWorldSpace({10, 5}), {120, 70});
    Vec2 world(133, 77);
    expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);
    // The AR pair measures from the anchor point instead of the node's corner, and must undo
    // itself in the same way.
    expectNear(child->convertToNodeSpaceAR(child->convertToWorldSpaceAR({3, 4})), {3, 4});
}

TEST(Node, OpacityCascadesAndColourOnlyWhenAsked) {
    Harness h;
    Node* parent = Node::create();
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    Node* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    // 128 * 128 / 255 is 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    parent->setCascadeOpacityEnabled(false);
    // Switching the cascade off shows at once, with no frame in between: the child is back to its
    // own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

namespace {
class Recorder : public Node {
public:
    static Recorder* create(std::vector<std::string>* log, std::string name) {
        auto* r = new Recorder();
        r->_log = log;
        r->setName(std::move(name));
        return autoreleased(r, true);
    }
    // Logs before calling the base, which passes the call on to the children. With the two lines
    // swapped, the child's entry would come before the parent's.
    void onEnter() override {
        _log->push_back(getName() + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _log->push_back(getName() + ".finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        _log->push_back(getName() + ".exit");
        Node::onExit();
    }

private:
    std::vector<std::string>* _log = nullptr;
};
}  // namespace

TEST(Node, EnterAndExitReachTheSubtreeWhenAddedToARunningScene) {
    std::vector<std::string> log;
    Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    h.frame();
    Recorder* parent = Recorder::create(&log, "p");
    // The parent is not on stage yet, so this adds nothing to the log; the child enters later,
    // along with its parent.
    parent->addChild(Recorder::create(&log, "c"));
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    parent->removeFromParent();
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.enter", "c.enter", "p.finish", "c.finish", "p.exit", "c.exit"}));
}

TEST(Node, CleanupStopsSchedulesOfTheSubtree) {
    Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0, "tick");
    h.frame();
    EXPECT_EQ(ticks, 1);
    // Holds the parent through its removal, so that it can be added again below.
    RefPtr<Node> keep(parent);
    parent->removeFromParent();  // cleanup by default
    scene->addChild(parent);
    h.advance(0.5);
    // Thirty more frames back on stage bring no tick: cleanup dropped the schedule and did not
    // merely pause it.
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(child->isScheduled("tick"));
}
