/*
 * Draws single widgets through the harness and inspects the quads and batches of the last frame,
 * so what is tested is the geometry sent to the renderer, not pixels. Pictures of known size are
 * registered first, which lets widths, corners and texture coordinates be worked out by hand.
 * Changes to a widget show up in the quads only after another frame. The last test draws nothing
 * and checks only the measured size of a text.
 */
#include <gtest/gtest.h>

#include "TestPaths.h"
#include "UiStage.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiStage;

namespace {
// Corner 0 is the lower left and corner 1 the lower right, so this holds for quads that are not
// rotated.
float width(const Quad& q) {
    return q.v[1].x - q.v[0].x;
}
float height(const Quad& q) {
    return q.v[2].y - q.v[0].y;
}
}  // namespace

TEST(WidgetDraw, LoadingBarDrawsTheLeftPartOfItsPicture) {
    // Percent and the width drawn of a 200 wide picture: 25 gives 50, while 150 and -5 are held to
    // 100 and 0.
    const std::pair<float, float> cases[] = {{25, 50}, {100, 200}, {150, 200}, {-5, 0}};
    for (auto [percent, drawn] : cases) {
        UiStage s;
        UiStage::picture("bar.png", 200, 20);
        LoadingBar* bar = LoadingBar::create("bar.png", percent);
        bar->setAnchorPoint(Vec2(0, 0));
        bar->setPosition(10, 10);
        s.scene->addChild(bar);
        s.h.frame();
        const auto& quads = s.h.renderer().lastFrameQuads();
        // An empty bar must send no quad at all, not one of zero width.
        if (drawn == 0) {
            EXPECT_TRUE(quads.empty()) << percent;
            continue;
        }
        ASSERT_EQ(quads.size(), 1u) << percent;
        EXPECT_FLOAT_EQ(quads[0].v[0].x, 10);
        EXPECT_FLOAT_EQ(width(quads[0]), drawn) << percent;
        // The right edge must show the texture coordinate at the cut, so 25 percent ends a quarter
        // of the way from u0 to u1. Reckoning from u0 and u1 keeps this true if the picture is
        // only part of a larger texture.
        Texture* t = TextureCache::getInstance()->getTextureForKey("bar.png");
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
        EXPECT_FLOAT_EQ(width(quads[i]), widths[i % 3]) << i;
        EXPECT_FLOAT_EQ(height(quads[i]), heights[i / 3]) << i;
    }
    // All nine pieces share one texture and must go out in a single draw call.
    EXPECT_EQ(s.h.renderer().lastFrameStats().drawCalls, 1);

    // Smaller than its borders, the borders shrink in proportion.
    frame->setContentSize(Size(10, 100));
    s.h.frame();
    // The borders want 10 + 10 = 20 but have 10, so each is halved to 5.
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
        // Adds up the stencilWrite flags: a clipping panel writes its shape once, a plain one
        // never does.
        int stencilBatches = 0;
        for (const auto& b : s.h.renderer().lastFrameBatches())
            stencilBatches += b.stencilWrite;
        EXPECT_EQ(stencilBatches, clip ? 1 : 0);
        const Quad& background = s.h.renderer().lastFrameQuads().back();
        EXPECT_EQ(background.v[0].a, 128);
        // The colour is multiplied by the opacity in whole numbers: 200 x 128 / 255 gives 100.
        EXPECT_EQ(background.v[0].r, 200 * 128 / 255);  // premultiplied
    }
}

TEST(WidgetDraw, ANumberPastItsMaxWidthShrinksAboutItsAnchor) {
    // Cells of 10 x 20: "12" fits 50 as it is, "1234567890" is drawn at half size.
    const std::tuple<std::string, float> cases[] = {{"12", 1.0f}, {"1234567890", 0.5f}};
    for (const auto& [digits, scale] : cases) {
        UiStage s;
        UiStage::picture("digits.png", 100, 20);
        // The picture is 100 wide, ten cells of 10, with '0' in the first.
        TextAtlas* number = TextAtlas::create(digits, "digits.png", 10, 20, '0');
        number->setMaxWidth(50);
        number->setPosition(100, 100);
        s.scene->addChild(number);
        s.h.frame();
        const auto& quads = s.h.renderer().lastFrameQuads();
        ASSERT_EQ(quads.size(), digits.size()) << digits;
        float drawnWidth = 10 * digits.size() * scale;
        EXPECT_FLOAT_EQ(number->getContentSize().width, drawnWidth) << digits;
        // The number is anchored at its centre, so ten digits at half size run from 75 to 125, and
        // "12" from 90 to 110.
        EXPECT_FLOAT_EQ(quads.front().v[0].x, 100 - drawnWidth / 2) << digits;
        EXPECT_FLOAT_EQ(quads.back().v[1].x, 100 + drawnWidth / 2) << digits;
        EXPECT_FLOAT_EQ(height(quads.front()), 20 * scale) << digits;
    }
}

TEST(WidgetDraw, ATextPastItsMaxWidthShrinksAndAClonedOneToo) {
    Harness::Options options;
    options.assetRoot = testing_support::sourcePath("assets");  // the game's font
    Harness h(options);
    Text* text = Text::create("A rather long caption", Label::kDefaultFont, 24);
    float natural = text->getContentSize().width;
    // The test means something only if the caption is wider than the limit to begin with.
    ASSERT_GT(natural, 120);
    text->setMaxWidth(120);
    EXPECT_FLOAT_EQ(text->getContentSize().width, 120);
    auto* copy = static_cast<Text*>(text->clone());
    EXPECT_FLOAT_EQ(copy->getContentSize().width, 120);
    // The limit only shrinks: a short text on the copy must come out narrower than 120, not be
    // stretched to it.
    copy->setString("Short");
    EXPECT_LT(copy->getContentSize().width, 120);
    // Zero lifts the limit, and the width must return to exactly what it was, so shrinking may not
    // build up in the text.
    text->setMaxWidth(0);
    EXPECT_FLOAT_EQ(text->getContentSize().width, natural);
}
