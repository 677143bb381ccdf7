/*
 * Checks what the scene walk hands to the renderer: order, visibility, transforms, opacity and
 * batching. The boxes made by box() differ in their red value or position, so a recorded quad can
 * be traced back to its node. The last test also feeds the renderer by hand, to place clip steps
 * between quads.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Green and blue are zero and the layer is opaque, so the red channel alone identifies the quad.
// The parent owns the returned layer.
LayerColor* box(Node* parent, int z, uint8_t red, float x) {
    LayerColor* l = LayerColor::create(Color4B(red, 0, 0, 255), 10, 10);
    l->setPosition(x, 0);
    parent->addChild(l, z);
    return l;
}
}  // namespace

TEST(RenderWalk, DrawsInZOrderAndSkipsHiddenSubtrees) {
    Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    box(scene, 2, 30, 0);
    LayerColor* hidden = box(scene, 1, 20, 0);
    box(hidden, 0, 21, 0);
    box(scene, 0, 10, 0);
    // Hides the box with red 20 and, through it, its child with red 21, although the child itself
    // is still visible. Reds 10 and 30 remain, in z order and not in the order of adding.
    hidden->setVisible(false);
    h.frame();
    const auto& quads = h.renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].v[0].r, 10);
    EXPECT_EQ(quads[1].v[0].r, 30);
}

TEST(RenderWalk, QuadsFollowTheWorldTransformAndOpacity) {
    Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setOpacity(128);
    scene->addChild(parent);
    box(parent, 0, 255, 5);
    h.frame();
    const auto& quads = h.renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 1u);
    // The parent's x of 100 plus the box's 5. Vertex 3 is on the top edge, at 200 + 10.
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 105);
    EXPECT_FLOAT_EQ(quads[0].v[3].y, 210);
    EXPECT_EQ(quads[0].v[0].a, 128);
    // The colour is multiplied by the alpha: 255 * 128 / 255 = 128.
    EXPECT_EQ(quads[0].v[0].r, 128);  // premultiplied
}

TEST(RenderWalk, SameStateQuadsShareADrawCallAndClipsSplitThem) {
    Harness h;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 5; ++i)
        box(scene, 0, 50, i * 10.f);
    h.frame();
    // The boxes differ in position alone, which does not break a batch.
    EXPECT_EQ(h.renderer().lastFrameStats().drawCalls, 1);
    EXPECT_EQ(h.renderer().lastFrameStats().quads, 5);

    Renderer& r = h.renderer();
    r.beginFrame(Color4F());
    r.drawTexturedRect(nullptr, BlendFunc::premultiplied(), {}, {1, 1}, {});
    r.beginStencil(0.05f, false);
    r.drawTexturedRect(nullptr, BlendFunc::premultiplied(), {}, {1, 1}, {});
    r.beginClippedContent();
    r.drawTexturedRect(nullptr, BlendFunc::premultiplied(), {}, {1, 1}, {});
    r.drawTexturedRect(nullptr, BlendFunc::premultiplied(), {}, {1, 1}, {});
    r.endClip();
    r.drawTexturedRect(nullptr, BlendFunc::additive(), {}, {1, 1}, {});
    r.endFrame();
    // One call each for the quad before the clip, the stencil quad, the two clipped quads together
    // and the additive quad after the clip. That makes 4 calls for 5 quads.
    EXPECT_EQ(r.lastFrameStats().drawCalls, 4);
    EXPECT_EQ(r.lastFrameStats().quads, 5);
}
