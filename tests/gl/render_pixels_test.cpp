/*
 * Draws small scenes with real GL through a GlStage and checks the colours read back at chosen
 * points. Each test adds nodes to the stage's scene, calls frame() and only then samples with
 * at(), so the samples show the finished frame. Positions are design units on a 640 x 1136 scene,
 * and colours are compared through near(), which takes an optional tolerance. Two tests also read
 * the renderer's draw call count, to see that sprites whose pictures share a page go out together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "GlStage.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextRaster.h"

using namespace engine;
using namespace gltest;

namespace {

// A w x h picture of one colour; columns left of `clearColumns` fully transparent.
Texture* picture(const std::string& key, int w, int h, Color4B c, int clearColumns = 0) {
    Image img;
    img.width = w;
    img.height = h;
    // Four bytes a pixel; the cast comes first so that the whole product is computed as size_t.
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Clear columns lose their colour as well as their alpha: with w 64 and clearColumns
            // 32, x 0..31 become 0,0,0,0 and x 32..63 keep c.
            bool clear = x < clearColumns;
            p[0] = clear ? 0 : c.r;
            p[1] = clear ? 0 : c.g;
            p[2] = clear ? 0 : c.b;
            p[3] = clear ? 0 : c.a;
        }
    return TextureCache::getInstance()->addImage(img, key, true);
}

// Full-screen green inside a clip.
ClippingNode* greenClip(Node* stencil, bool inverted) {
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    // The content covers the whole scene, so a pixel that is not green was held back by the clip
    // and not by the content's own edge.
    clip->addChild(rect(Color4B(0, 255, 0, 255), 0, 0, 640, 1136));
    return clip;
}

class RenderPixels : public gltest::GlTest {};

}  // namespace

TEST_F(RenderPixels, SpritesAreTintedFadedAndColourLayersFill) {
    GlStage s;
    Texture* white = picture("white", 16, 16, Color4B(255, 255, 255, 255));
    Sprite* red = Sprite::createWithTexture(white);
    red->setColor(Color3B(255, 0, 0));
    // 16 pixels scaled by 10 give 160 units around the centre, so this sprite covers x 80..240 and
    // the faded one x 400..560.
    red->setScale(10);
    red->setPosition(160, 900);
    s.scene()->addChild(red);
    Sprite* faded = Sprite::createWithTexture(white);
    faded->setColor(Color3B(0, 255, 0));
    faded->setOpacity(128);
    faded->setScale(10);
    faded->setPosition(480, 900);
    s.scene()->addChild(faded);
    s.scene()->addChild(rect(Color4B(0, 0, 255, 255), 100, 100, 200, 200));
    s.frame();
    EXPECT_TRUE(near(s.at(160, 900), kRed));
    // Half-faded green over the black background: 255 * 128 / 255 leaves 128.
    EXPECT_TRUE(near(s.at(480, 900), Pixel{0, 128, 0}));
    EXPECT_TRUE(near(s.at(200, 200), Pixel{0, 0, 255}));
    EXPECT_TRUE(near(s.at(600, 1100), kBlack));
    // x 320 lies in the gap between the two sprites, so black here shows that neither is drawn
    // wider than its scale.
    EXPECT_TRUE(near(s.at(320, 900), kBlack));
    // Both sprites share the white picture; the layer is untextured.
    EXPECT_EQ(s.renderer().lastFrameStats().drawCalls, 2);
}

TEST_F(RenderPixels, ClipsShowContentOnlyInsideOrOutsideTheStencil) {
    struct Case {
        bool inverted;
        Pixel inside, outside;
    };
    // Each case gets a stage of its own, and inverting the clip swaps the two expected colours.
    for (const Case& c : {Case{false, kGreen, kBlack}, Case{true, kBlack, kGreen}}) {
        GlStage s;
        // The stencil covers 100..300 both ways: (200, 200) is inside it, while (400, 400) and
        // (50, 1000) lie outside on different sides.
        s.scene()->addChild(greenClip(rect(Color4B(255, 255, 255, 255), 100, 100, 200, 200), c.inverted));
        s.frame();
        EXPECT_TRUE(near(s.at(200, 200), c.inside)) << "inverted " << c.inverted;
        EXPECT_TRUE(near(s.at(400, 400), c.outside)) << "inverted " << c.inverted;
        EXPECT_TRUE(near(s.at(50, 1000), c.outside)) << "inverted " << c.inverted;
    }
}

TEST_F(RenderPixels, TransparentStencilPixelsBelowTheThresholdDoNotCount) {
    struct Case {
        float threshold;
        Pixel clearHalf, opaqueHalf;
    };
    // At 0.5 the see-through half fails the alpha test and blocks the content. At 1 alpha no
    // longer matters and the mask's whole rectangle lets green through.
    for (const Case& c : {Case{0.5f, kBlack, kGreen}, Case{1.0f, kGreen, kGreen}}) {
        GlStage s;
        // 64 x 32 scaled 4: x 192..448 on screen, the left half (192..320) see-through.
        Sprite* mask = Sprite::createWithTexture(picture("half", 64, 32, Color4B(255, 255, 255, 255), 32));
        mask->setScale(4);
        mask->setPosition(320, 568);
        ClippingNode* clip = greenClip(mask, false);
        clip->setAlphaThreshold(c.threshold);
        s.scene()->addChild(clip);
        s.frame();
        // x 250 falls in the clear half and 400 in the opaque half (320..448). x 500 is beyond the
        // mask, so it stays black whatever the threshold.
        EXPECT_TRUE(near(s.at(250, 568), c.clearHalf)) << "threshold " << c.threshold;
        EXPECT_TRUE(near(s.at(400, 568), c.opaqueHalf)) << "threshold " << c.threshold;
        EXPECT_TRUE(near(s.at(500, 568), kBlack)) << "threshold " << c.threshold;
    }
}

TEST_F(RenderPixels, NestedClipsIntersect) {
    struct Case {
        bool innerInverted;
        Pixel at200, at350, at500;
    };
    // Outer clip x 100..400, inner x 300..600.
    for (const Case& c : {Case{false, kBlack, kGreen, kBlack}, Case{true, kGreen, kBlack, kBlack}}) {
        GlStage s;
        ClippingNode* outer = ClippingNode::create(rect(Color4B(255, 255, 255, 255), 100, 0, 300, 1136));
        ClippingNode* inner =
            greenClip(rect(Color4B(255, 255, 255, 255), 300, 0, 300, 1136), c.innerInverted);
        outer->addChild(inner);
        s.scene()->addChild(outer);
        // Drawn after both clips: not clipped at all.
        s.scene()->addChild(rect(Color4B(255, 0, 0, 255), 0, 0, 640, 50));
        s.frame();
        // x 200 is only in the outer clip, 350 in both and 500 only in the inner one. Inverting
        // the inner clip swaps the first two results, but 500 stays black because the outer clip
        // still excludes it.
        EXPECT_TRUE(near(s.at(200, 568), c.at200)) << "inverted " << c.innerInverted;
        EXPECT_TRUE(near(s.at(350, 568), c.at350)) << "inverted " << c.innerInverted;
        EXPECT_TRUE(near(s.at(500, 568), c.at500)) << "inverted " << c.innerInverted;
        // This point is outside the outer stencil, so red appears only if the clips put the
        // stencil state back after drawing.
        EXPECT_TRUE(near(s.at(500, 20), kRed));
    }
}

TEST_F(RenderPixels, PackedNeighboursDoNotBleedIntoEachOther) {
    GlStage s;
    Texture* red = picture("red", 8, 8, Color4B(255, 0, 0, 255));
    Texture* blue = picture("blue", 8, 8, Color4B(0, 0, 255, 255));
    // The sprites can share a draw call, and the pictures can be neighbours, only on one page, so
    // the test stops here if the cache has placed them apart.
    ASSERT_EQ(red->getPage(), blue->getPage());
    for (auto [texture, x] : {std::pair{red, 160.f}, std::pair{blue, 480.f}}) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setScale(30);  // 240 design units, 120 pixels
        // The red sprite covers x 40..280 and y 448..688. The points sampled below lie 2 units
        // inside those edges, while one texel is 30 units wide, so colour leaking from beside the
        // picture would show there first.
        sprite->setPosition(x, 568);
        s.scene()->addChild(sprite);
    }
    s.frame();
    EXPECT_EQ(s.renderer().lastFrameStats().drawCalls, 1);
    // Just inside every edge of the red sprite, the picture stays pure red.
    for (Vec2 p : {Vec2(42, 568), Vec2(278, 568), Vec2(160, 450), Vec2(160, 686)})
        EXPECT_TRUE(near(s.at(p.x, p.y), kRed, 8)) << p.x << "," << p.y;
    EXPECT_TRUE(near(s.at(480, 568), Pixel{0, 0, 255}));
}

TEST_F(RenderPixels, LabelsPutTheirTextOnScreen) {
    GlStage s;
    Label* label = Label::createWithTTF("HHH", Label::kDefaultFont, 120);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setPosition(320, 568);
    s.scene()->addChild(label);
    s.frame();
    const Size size = label->getContentSize();
    // Samples a grid 4 units apart over the label's box, which is centred on its position. With
    // 800 samples, for instance, more than 100 and fewer than 600 must be yellow: too few means
    // missing text, too many a filled box.
    int yellow = 0, samples = 0;
    for (float x = 320 - size.width / 2; x < 320 + size.width / 2; x += 4)
        for (float y = 568 - size.height / 2; y < 568 + size.height / 2; y += 4) {
            ++samples;
            if (near(s.at(x, y), Pixel{255, 255, 0}, 10)) ++yellow;
        }
    // Bold capitals fill a good part of their box, and not all of it.
    EXPECT_GT(yellow, samples / 8);
    EXPECT_LT(yellow, samples * 3 / 4);
}

TEST_F(RenderPixels, GlyphLabelsLookLikeAPictureOfTheWholeText) {
    // A label drawn from the glyph atlas beside the same text rasterised into one
    // picture (as labels used to be), both over one backdrop.
    GlStage s;
    s.scene()->addChild(rect(Color4B(40, 90, 160, 255), 0, 0, 640, 1136));
    TextEffects fx;
    fx.fill = Color4B(255, 230, 80, 255);
    fx.outlineSize = 3;
    fx.outline = Color4B(60, 20, 10, 255);
    fx.shadow = true;
    Label* label = Label::createWithTTF("Score 1230", Label::kDefaultFont, 64);
    // The label gets the same fill, outline and shadow values as fx, so any difference comes from
    // the way the text is drawn.
    label->setTextColor(fx.fill);
    label->enableOutline(fx.outline, fx.outlineSize);
    label->enableShadow(fx.shadowColor, fx.shadowOffset);
    label->setPosition(320, 800);
    s.scene()->addChild(label);
    std::shared_ptr<Font> font = Font::load(Label::kDefaultFont);
    ASSERT_NE(font, nullptr);
    // Reusing the label's own layout keeps the text arrangement equal in both copies.
    TextPicture pic = rasteriseText(label->getLayout(), *font, 64, fx);
    Sprite* whole = Sprite::createWithTexture(TextureCache::getInstance()->addImage(pic.image, "whole text"));
    const Size box = label->getContentSize();
    const Vec2 boxCorner(320 - box.width / 2, 800 - box.height / 2);
    const float below = 400;  // the picture's copy stands this much lower
    whole->setAnchorPoint(Vec2());
    // The picture is larger than the text box by its padding. Moving its corner left and down by
    // padLeft and padBottom puts the text itself exactly `below` units under the label's.
    whole->setPosition(boxCorner.x - float(pic.padLeft), boxCorner.y - below - float(pic.padBottom));
    s.scene()->addChild(whole);
    s.frame();

    int pixels = 0, inked = 0, far = 0;
    long difference = 0;
    // The scan takes in the padding, so whatever is drawn beyond the text box is compared too.
    for (float y = boxCorner.y - pic.padBottom; y < boxCorner.y + box.height + pic.padTop; y += 2)
        for (float x = boxCorner.x - pic.padLeft; x < boxCorner.x + box.width + pic.padRight; x += 2) {
            Pixel a = s.at(x, y), b = s.at(x, y - below);
            // The largest channel difference counts: (255, 230, 80) against (250, 200, 90) gives
            // 30.
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            ++pixels;
            difference += d;
            if (d > 48) ++far;
            // A pixel of the reference copy counts as inked when it differs from the backdrop
            // colour.
            if (!near(b, Pixel{40, 90, 160}, 8)) ++inked;
        }
    // Without this, two empty stretches of backdrop would match perfectly and the test would pass.
    ASSERT_GT(inked, pixels / 5);  // there is text to compare
    // Glyphs sit at quarter-pixel pen positions and overlapping edges blend twice: close, not exact.
    EXPECT_LT(double(difference) / pixels, 4.0);
    EXPECT_LT(far, pixels / 100) << far << " of " << pixels;
}
