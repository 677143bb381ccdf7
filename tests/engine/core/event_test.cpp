/*
 * Checks who hears touches and keys, and in which order. Stage puts a scene on and its listen()
 * hangs named nodes in it whose listeners write to the shared "heard" list; a test then taps
 * through the Harness and compares that list. Front nodes are asked first, a listener that claims
 * a touch also gets its end, and a claimed touch goes no further when the listener swallows. Fixed
 * priorities, keys and nodes that leave the scene are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Member order matters: the harness comes first so that it is up before Scene::create() runs. The
// listeners capture this, so a Stage must stay where it was built.
struct Stage {
    Harness h;
    Scene* scene = Scene::create();
    std::vector<std::string> heard;
    Stage() {
        Director::getInstance()->runWithScene(scene);
        // Takes the scene on stage, so nodes added later by a test join a running scene.
        h.frame();
    }
    EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }
    // A node at `z` whose listener claims (or not) and swallows (or not).
    Node* listen(const std::string& name, int z, bool claim, bool swallow) {
        Node* n = Node::create();
        scene->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*) {
            heard.push_back(name + ".began");
            // The return value is the claim: true brings the later onTouchEnded to this listener,
            // false leaves it out of the rest of the touch.
            return claim;
        };
        l->onTouchEnded = [this, name](Touch*) { heard.push_back(name + ".ended"); };
        events()->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }
};
}  // namespace

TEST(Events, SwallowingFrontNodeKeepsTheTouchFromTheNodeBehind) {
    Stage s;
    s.listen("back", 0, true, false);
    s.listen("front", 1, true, true);
    s.h.tap({10, 10});
    // "back" has the same spot and would claim as well, but the front node claimed and swallowed
    // first, so it does not even get "began".
    EXPECT_EQ(s.heard, (std::vector<std::string>{"front.began", "front.ended"}));
}

TEST(Events, NonClaimingFrontListenerLetsTheTouchThrough) {
    Stage s;
    s.listen("back", 0, true, false);
    // Swallowing is set but has no effect here, because a listener swallows only a touch it has
    // claimed.
    s.listen("front", 1, false, true);
    s.h.tap({10, 10});
    EXPECT_EQ(s.heard, (std::vector<std::string>{"front.began", "back.began", "back.ended"}));
}

// The listeners are registered as parent, child, sibling but are asked as sibling (z 6), parent (z
// 5), child. The child's negative z puts it behind its parent. The parent claims without
// swallowing, so the child is still asked, and the parent alone gets the end.
TEST(Events, DrawOrderDecidesNotTheOrderOfRegistration) {
    Stage s;
    Node* parent = s.listen("parent", 5, true, false);
    Node* child = Node::create();
    parent->addChild(child, -1);  // drawn before its parent
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*) {
        s.heard.push_back("child.began");
        return false;
    };
    s.events()->addEventListenerWithSceneGraphPriority(l, child);
    s.listen("sibling", 6, false, false);
    s.h.tap({0, 0});
    EXPECT_EQ(s.heard,
              (std::vector<std::string>{"sibling.began", "parent.began", "child.began", "parent.ended"}));
}

TEST(Events, FixedPrioritiesSurroundTheSceneGraph) {
    Stage s;
    s.listen("graph", 0, false, false);
    // Registered as 1 and then -1, so hearing -1 first cannot come from registration order.
    // Negative priorities go before the scene graph and positive ones after it.
    for (int priority : {1, -1}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&s, priority](Touch*) {
            s.heard.push_back(std::to_string(priority));
            return false;
        };
        s.events()->addEventListenerWithFixedPriority(l, priority);
    }
    s.h.tap({0, 0});
    EXPECT_EQ(s.heard, (std::vector<std::string>{"-1", "graph.began", "1"}));
}

TEST(Events, ListenersOfNodesOffStageHearNothing) {
    Stage s;
    Node* n = s.listen("gone", 0, true, true);
    // Holds the node while it has no parent, so that it can be added again below.
    RefPtr<Node> keep(n);
    n->removeFromParent();
    s.h.tap({0, 0});
    EXPECT_TRUE(s.heard.empty());
    s.scene->addChild(n);
    s.h.tap({0, 0});
    // "began" and "ended": the listener stayed tied to its node and works again once the node is
    // back, with no new registration.
    EXPECT_EQ(s.heard.size(), 2u);
}

TEST(Events, BackKeyArrivesWithItsCode) {
    Stage s;
    std::vector<int> released;
    Node* n = Node::create();
    s.scene->addChild(n);
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](KeyCode k) { released.push_back(static_cast<int>(k)); };
    s.events()->addEventListenerWithSceneGraphPriority(l, n);
    s.h.back();
    s.events()->dispatchKey(KeyCode::KEY_BACKSPACE, true);
    s.events()->dispatchKey(KeyCode::KEY_BACKSPACE, false);
    // The back key gives 6 and backspace 7. Backspace is sent as a press and a release, yet adds
    // one entry, since only releases are recorded.
    EXPECT_EQ(released, (std::vector<int>{6, 7}));
}

TEST(Events, ANodeMayRemoveItselfAndItsParentFromItsOwnHandler) {
    Stage s;
    Node* parent = Node::create();
    s.scene->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*) {
        // Both nodes leave the tree while the dispatcher is still inside the child's own handler.
        // Claiming the touch also makes the dispatcher deal with its end after the node has gone.
        child->removeFromParent();
        parent->removeFromParent();
        return true;
    };
    s.events()->addEventListenerWithSceneGraphPriority(l, child);
    s.h.tap({0, 0});
    s.h.frame();
    EXPECT_EQ(s.scene->getChildrenCount(), 0u);
}
