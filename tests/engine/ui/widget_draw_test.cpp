/*
 * Tests what widgets draw by reading the quads, batches and draw calls that the renderer kept from
 * the last frame. Each test puts one widget in a fresh scene, runs a frame and measures the
 * result, so the widget's own quads are the ones being counted.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiStage;

namespace {
// Corner 0 is the lower left, corner 1 the lower right and corner 2 the upper left, so this and
// height() hold only for quads that are not rotated.
float width(const Quad& q) {
    return q.v[1].x - q.v[0].x;
}
float height(const Quad& q) {
    return q.v[2].y - q.v[0].y;
}
}  // namespace

TEST(WidgetDraw, LoadingBarDrawsTheLeftPartOfItsPicture) {
    // Percents are held to 0 to 100, so 150 draws the full 200 units. At zero the bar draws no
    // quad at all, not one without width.
    const std::pair<float, float> cases[] = {{25, 50}, {100, 200}, {150, 200}, {-5, 0}};
    for (auto [percent, drawn] : cases) {
        UiStage s;
        UiStage::picture("bar.png", 200, 20);
        LoadingBar* bar = LoadingBar::create("bar.png", percent);
        // With the anchor in the lower left corner, x = 10 is the left edge, which must not move
        // as the percent changes.
        bar->setAnchorPoint(Vec2(0, 0));
        bar->setPosition(10, 10);
        s.scene->addChild(bar);
        s.h.frame();
        const auto& quads = s.h.renderer().lastFrameQuads();
        if (drawn == 0) {
            EXPECT_TRUE(quads.empty()) << percent;
            continue;
        }
        ASSERT_EQ(quads.size(), 1u) << percent;
        EXPECT_FLOAT_EQ(quads[0].v[0].x, 10);
        EXPECT_FLOAT_EQ(width(quads[0]), drawn) << percent;
        Texture* t = TextureCache::getInstance()->getTextureForKey("bar.png");
        // At 25 percent the quad ends a quarter of the way through the texture's own u range, so
        // the picture keeps its scale.
        EXPECT_FLOAT_EQ(quads[0].v[1].u, t->u0() + (t->u1() - t->u0()) * drawn / 200)
            << "picture cut, not squeezed";
    }
}

TEST(WidgetDraw, NinePatchKeepsItsCornersAndStretchesTheRest) {
    UiStage s;
    UiStage::picture("frame.png", 30, 30);
    Scale9Sprite* frame = Scale9Sprite::create("frame.png", CapInsets{10, 5, 10, 5});
    frame->setContentSize(Size(200, 100));
    frame->setAnchorPoint(Vec2(0, 0));
    s.scene->addChild(frame);
    s.h.frame();
    const auto& quads = s.h.renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 9u);
    // Rows bottom to top, columns left to right.
    const float widths[3] = {10, 180, 10}, heights[3] = {5, 90, 5};
    for (int i = 0; i < 9; ++i) {
        // The remainder picks the column and the quotient the row: quad 4 is the middle one, 180 x
        // 90.
        EXPECT_FLOAT_EQ(width(quads[i]), widths[i % 3]) << i;
        EXPECT_FLOAT_EQ(height(quads[i]), heights[i / 3]) << i;
    }
    // All nine pieces come from one picture, so they must go out together.
    EXPECT_EQ(s.h.renderer().lastFrameStats().drawCalls, 1);

    // Smaller than its borders, the borders shrink in proportion.
    frame->setContentSize(Size(10, 100));
    s.h.frame();
    // The side borders want 10 + 10 units but have only 10, so each is halved to 5.
    EXPECT_FLOAT_EQ(width(s.h.renderer().lastFrameQuads()[0]), 5);
}

TEST(WidgetDraw, PanelDrawsItsColourAndClipsOnlyWhenAsked) {
    for (bool clip : {false, true}) {
        UiStage s;
        Layout* panel = Layout::create();
        panel->setContentSize(Size(100, 50));
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(Color3B(200, 100, 0));
        panel->setBackGroundColorOpacity(128);
        panel->setClippingEnabled(clip);
        s.scene->addChild(panel);
        s.h.frame();
        int stencilBatches = 0;
        for (const auto& b : s.h.renderer().lastFrameBatches())
            stencilBatches += b.stencilWrite;
        EXPECT_EQ(stencilBatches, clip ? 1 : 0);
        // With clipping on, the mask is drawn as well. The panel has no children, so its
        // background is the last quad either way.
        const Quad& background = s.h.renderer().lastFrameQuads().back();
        EXPECT_EQ(background.v[0].a, 128);
        // The colour is already multiplied by the opacity, in whole numbers: 200 x 128 / 255 gives
        // 100.
        EXPECT_EQ(background.v[0].r, 200 * 128 / 255);  // premultiplied
    }
}
