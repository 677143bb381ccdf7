/*
 * Drives whole frames through the engine and reads back the batches and quads the null renderer
 * recorded, to pin down how clipping nodes nest, invert and place their stencils. The tests build
 * a small tree under a scene that is already running, ask for a frame and compare clip depth,
 * stencil flag and quad counts. Depth 0 means unclipped, and a node's stencil batch comes before
 * its content at the same depth.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

LayerColor* box(uint8_t red) {
    return LayerColor::create(Color4B(red, 0, 0, 255), 10, 10);
}

struct Walk {
    Harness h;
    // Member order matters: the harness is constructed before the scene is created.
    Scene* scene = Scene::create();
    Walk() {
        Director::getInstance()->runWithScene(scene);
        // This first frame makes the scene current, so a node added later is running at once,
        // before the next frame.
        h.frame();
    }
    const std::vector<NullRenderer::Batch>& frame() {
        h.frame();
        return h.renderer().lastFrameBatches();
    }
};

}  // namespace

TEST(Clipping, StencilIsWrittenThenContentDrawsInsideIt) {
    Walk w;
    ClippingNode* clip = ClippingNode::create(box(1));
    clip->addChild(box(2));
    clip->addChild(box(3));
    w.scene->addChild(clip);
    w.scene->addChild(box(4));
    const auto& batches = w.frame();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_TRUE(batches[0].stencilWrite);
    EXPECT_EQ(batches[0].clipDepth, 1);
    EXPECT_FALSE(batches[1].stencilWrite);
    EXPECT_EQ(batches[1].clipDepth, 1);
    // The two content boxes share one batch, so the frame has three batches: stencil, content,
    // unclipped box.
    EXPECT_EQ(batches[1].quads, 2u);
    EXPECT_EQ(batches[2].clipDepth, 0);
}

TEST(Clipping, NestedClipsDrawAtTheirDepth) {
    Walk w;
    ClippingNode* outer = ClippingNode::create(box(1));
    ClippingNode* inner = ClippingNode::create(box(2));
    inner->setInverted(true);
    inner->addChild(box(3));
    outer->addChild(inner);
    // The higher z order puts this box after the inner clip, which makes it the fourth batch.
    outer->addChild(box(4), 1);
    w.scene->addChild(outer);
    const auto& batches = w.frame();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[1].clipDepth, 2);
    EXPECT_TRUE(batches[1].stencilWrite);
    EXPECT_EQ(batches[2].clipDepth, 2);
    EXPECT_FALSE(batches[2].stencilWrite);
    // After the inner clip the outer one's content is back at depth 1.
    EXPECT_EQ(batches[3].clipDepth, 1);
}

TEST(Clipping, WithoutAVisibleStencilOnlyAnInvertedClipShowsItsContent) {
    struct Case {
        bool stencil, stencilVisible, inverted;
        size_t quads;
    };
    const Case cases[] = {
        {false, true, false, 0},
        {false, true, true, 1},
        {true, false, false, 0},
        {true, false, true, 1},
    };
    for (const Case& c : cases) {
        Walk w;
        ClippingNode* clip = ClippingNode::create(c.stencil ? box(1) : nullptr);
        // Without a stencil there is nothing to hide, so stencilVisible has no effect in the first
        // two cases.
        if (c.stencil) clip->getStencil()->setVisible(c.stencilVisible);
        clip->setInverted(c.inverted);
        clip->addChild(box(2));
        w.scene->addChild(clip);
        w.frame();
        EXPECT_EQ(w.h.renderer().lastFrameQuads().size(), c.quads) << c.stencil << c.inverted;
        // The depth must return to 0 even when the content was skipped.
        EXPECT_EQ(w.h.renderer().getClipDepth(), 0);
    }
}

TEST(Clipping, TheStencilFollowsTheClippingNodeTransformAndRunsWithIt) {
    Walk w;
    // The RefPtr keeps the layer alive after setStencil drops it, so isRunning can still be asked.
    RefPtr<LayerColor> stencil(box(1));
    ClippingNode* clip = ClippingNode::create(stencil.get());
    clip->setPosition(100, 50);
    w.scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    w.frame();
    const auto& quads = w.h.renderer().lastFrameQuads();
    // The clip has no children, so the one quad is the stencil itself, moved from its own origin
    // to 100, 50.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 100);
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 50);
    RefPtr<LayerColor> replacement(box(2));
    clip->setStencil(replacement.get());
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(replacement->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(replacement->isRunning());
}
