/*
 * Checks when nodes are freed, by counting destructor calls: at the end of the frame, on a failed
 * init, or with the last reference.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Shared by the tests, so each sets it back to 0 before it counts.
int g_destroyed = 0;

class CountedNode : public Node {
public:
    static CountedNode* create(bool ok = true) {
        auto* n = new CountedNode();
        return autoreleased(n, ok);
    }
    ~CountedNode() override { ++g_destroyed; }
};
}  // namespace

TEST(Ref, NodeNeverAddedIsFreedWhenTheFrameEnds) {
    Harness h;
    g_destroyed = 0;
    CountedNode::create();
    EXPECT_EQ(g_destroyed, 0);
    h.frame();
    EXPECT_EQ(g_destroyed, 1);
}

TEST(Ref, CreateReturnsNullAndFreesWhenInitFails) {
    Harness h;
    g_destroyed = 0;
    EXPECT_EQ(CountedNode::create(false), nullptr);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST(Ref, RefPtrKeepsAliveAndWeakPtrReadsNullAfterwards) {
    Harness h;
    g_destroyed = 0;
    WeakPtr<CountedNode> weak;
    {
        RefPtr<CountedNode> strong(CountedNode::create());
        weak = strong.get();
        // The frame empties the pool, which leaves strong as the only holder; the end of its scope
        // then frees the node.
        h.frame();
        EXPECT_EQ(g_destroyed, 0);
        EXPECT_EQ(weak.get(), strong.get());
    }
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(Ref, ChildLivesAsLongAsItsParent) {
    Harness h;
    g_destroyed = 0;
    RefPtr<Node> parent(Node::create());
    WeakPtr<CountedNode> child = CountedNode::create();
    parent->addChild(child.get());
    // Now only the parent holds the child, so removing it frees it on the spot and the weak
    // pointer reads null without another frame.
    h.frame();
    ASSERT_NE(child.get(), nullptr);
    parent->removeChild(child.get());
    EXPECT_EQ(child.get(), nullptr);
    EXPECT_EQ(g_destroyed, 1);
}
