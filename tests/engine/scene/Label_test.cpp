/*
 * Checks text drawing from line layout to the quads, batches and atlas pages of a rendered frame.
 * Labels are added to a running scene, a frame is drawn, and the renderer's record of that frame
 * is inspected. Glyphs live in a shared atlas, so the tests also watch its size and page count to
 * show that they are reused, and made again once the pages are gone. The last tests cover text
 * rasterised into a single image and labels cut from a character map.
 */
#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Font.h"
#include "engine/scene/GlyphAtlas.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextRaster.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testing_support::fixturePath;
using testing_support::sourcePath;

namespace {

struct Stage {
    Harness h;
    // Declared after h because members are initialised in declaration order, so the harness exists
    // before the scene is created.
    Scene* scene = Scene::create();
    // Static because it is called in the initialiser list, before the members are built.
    static Harness::Options options() {
        Harness::Options o;
        o.assetRoot = sourcePath("assets");
        return o;
    }
    Stage() : h(options()) {
        Director::getInstance()->runWithScene(scene);
        h.frame();
    }
};

}  // namespace

TEST(Label, WrapsInsideItsBoxWidth) {
    Stage s;
    // The width of 200 limits the lines, while the zero height leaves the box to grow: the content
    // height below is the line height times the line count.
    Label* l =
        Label::createWithTTF("Swap two berries to line up three of a kind, or more for a special piece.",
                             Label::kDefaultFont, 24, Size(200, 0), TextHAlignment::CENTER);
    ASSERT_GT(l->getLineCount(), 2u);
    for (const TextLine& line : l->getLayout().lines) {
        EXPECT_LE(line.width, 200);
        // A lower bound as well, so that breaking after nearly every short word would fail.
        EXPECT_GT(line.width, 60);
    }
    EXPECT_FLOAT_EQ(l->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(l->getContentSize().height, l->getLayout().lineHeight * float(l->getLineCount()));
    Label* one = Label::createWithTTF("Level 12", Label::kDefaultFont, 24);
    EXPECT_EQ(one->getLineCount(), 1u);
    EXPECT_GT(one->getContentSize().width, 60);
    EXPECT_LT(one->getContentSize().width, 130);
    // Twice the font size should give about twice the width, so more than 60 becomes more than
    // 120.
    one->setFontSize(48);
    EXPECT_GT(one->getContentSize().width, 120);
}

TEST(Label, DrawsAQuadPerGlyphAndLayerShadowOutlineFill) {
    Stage s;
    Label* l = Label::createWithTTF("0 0", Label::kDefaultFont, 30);  // the space draws nothing
    l->setTextColor(Color4B(255, 255, 255, 255));
    l->enableOutline(Color4B(255, 0, 0, 255), 2);
    l->enableShadow(Color4B(0, 0, 255, 128), Vec2(4, -3));
    l->setAnchorPoint(Vec2());
    s.scene->addChild(l);
    s.h.frame();
    const auto& quads = s.h.renderer().lastFrameQuads();
    // Two visible glyphs in three layers make 6 quads.
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(s.h.renderer().lastFrameStats().drawCalls, 1);
    // Vertex colours, premultiplied: shadow, outline, fill, two glyphs each.
    const Color4B want[] = {{0, 0, 128, 128}, {255, 0, 0, 255}, {255, 255, 255, 255}};
    for (size_t i = 0; i < quads.size(); ++i) {
        // Layers are drawn back to front with their glyphs together: quads 0-1 are shadow, 2-3
        // outline, 4-5 fill, so i / 2 picks the layer.
        const QuadVertex& v = quads[i].v[0];
        EXPECT_EQ(Color4B(v.r, v.g, v.b, v.a), want[i / 2]) << i;
    }
    // The shadow is the outline's shape moved by the offset; the outline grows the fill by 2.
    for (int g = 0; g < 2; ++g) {
        const Quad &shadow = quads[g], &outline = quads[2 + g], &fill = quads[4 + g];
        EXPECT_FLOAT_EQ(shadow.v[0].x - outline.v[0].x, 4);
        EXPECT_FLOAT_EQ(shadow.v[0].y - outline.v[0].y, -3);
        // Corner 0 lies on the left edge and corner 3 on the top edge, so these two measure the
        // growth to the left and upwards.
        EXPECT_FLOAT_EQ(fill.v[0].x - outline.v[0].x, 2);
        EXPECT_FLOAT_EQ(outline.v[3].y - fill.v[3].y, 2);
    }
    // The outline reaches beyond the text box; the node's opacity fades every layer.
    EXPECT_LT(quads[2].v[0].x, 0);
    l->setOpacity(0);
    s.h.frame();
    EXPECT_EQ(s.h.renderer().lastFrameStats().quads, 0);
    // Made opaque again first, so that the second count of zero can come only from the empty
    // string.
    l->setOpacity(255);
    l->setString("");
    s.h.frame();
    EXPECT_EQ(s.h.renderer().lastFrameStats().quads, 0);
}

TEST(Label, GlyphsAreRasterisedOncePerFontAndSize) {
    Stage s;
    Label* clock = Label::createWithTTF("", Label::kDefaultFont, 30);
    s.scene->addChild(clock);
    // A running clock beside a row of labels: the second minute needs no glyph the first did not.
    auto aMinute = [&] {
        // Seconds are padded to give 04:00 to 04:59. The extra labels stay in the scene, so the
        // second minute draws with up to 120 of them and must still fit one draw call.
        for (int i = 0; i < 60; ++i) {
            clock->setString("04:" + std::string(i < 10 ? "0" : "") + std::to_string(i));
            Label* more = Label::createWithTTF(std::to_string(i), Label::kDefaultFont, 30);
            more->setPosition(float(i), 100);
            s.scene->addChild(more);
            s.h.frame();
        }
    };
    aMinute();
    // Taken after the first minute as the baseline; the second must add neither a glyph nor a
    // page.
    const size_t glyphs = GlyphAtlas::getInstance().size(), pages = s.h.renderer().livePages();
    // There are 11 distinct characters, so more than 11 entries means some were stored at more
    // than one phase.
    EXPECT_GT(glyphs, 11u);
    EXPECT_LE(glyphs, 11u * GlyphAtlas::kPhases);  // ten digits and the colon, at most once per phase
    aMinute();
    EXPECT_EQ(GlyphAtlas::getInstance().size(), glyphs);
    EXPECT_EQ(s.h.renderer().livePages(), pages);
    EXPECT_EQ(s.h.renderer().lastFrameStats().drawCalls, 1);
    // Another size is another set of glyphs.
    clock->setFontSize(31);
    s.h.frame();
    EXPECT_GT(GlyphAtlas::getInstance().size(), glyphs);
}

TEST(Label, LabelsAndSmallPicturesBetweenThemDrawInOneBatch) {
    Stage s;
    Label* title = Label::createWithTTF("Level", Label::kDefaultFont, 24);
    title->enableOutline(Color4B(0, 0, 0, 255), 2);
    Sprite* piece = Sprite::create("element/e_1_0.png");
    ASSERT_NE(piece, nullptr);
    Label* number = Label::createWithTTF("12", Label::kDefaultFont, 40);
    number->setTextColor(Color4B(255, 200, 0, 255));
    number->enableShadow();
    // The order matters: the picture is drawn between the two labels, so a texture of its own
    // would split the batch.
    for (Node* n : std::initializer_list<Node*>{title, piece, number})
        s.scene->addChild(n);
    s.h.frame();
    // With one quad per glyph and layer this is 5 x 2 for the outlined title, 1 for the picture
    // and 2 x 2 for the shadowed number, 15 in all.
    EXPECT_GT(s.h.renderer().lastFrameStats().quads, 8);
    EXPECT_EQ(s.h.renderer().lastFrameStats().drawCalls, 1);
}

TEST(Label, DrawsAgainAfterTheTextureCacheIsCleared) {
    Stage s;
    Label* l = Label::createWithTTF("Hi", Label::kDefaultFont, 30);
    s.scene->addChild(l);
    s.h.frame();
    ASSERT_EQ(s.h.renderer().lastFrameStats().quads, 2);
    TextureCache::getInstance()->removeAllTextures();  // the renderer's pages go
    EXPECT_EQ(s.h.renderer().livePages(), 0u);
    // The label was not changed since the clearing, so drawing alone has to notice that its glyphs
    // are gone.
    s.h.frame();
    EXPECT_EQ(s.h.renderer().lastFrameStats().quads, 2);
    ASSERT_FALSE(s.h.renderer().lastFrameBatches().empty());
    EXPECT_GT(s.h.renderer().livePages(), 0u);  // the glyphs were made again on a new page
}

TEST(Label, AMissingFontLeavesAnEmptyLabelAndLogsOnce) {
    Stage s;
    std::vector<std::string> lines;
    // The sink captures lines by reference, so the old one is put back before the first ASSERT: a
    // failing ASSERT returns at once and would leave the sink pointing at a dead vector.
    LogSink old = setLogSink([&](const std::string& line) { lines.push_back(line); });
    Label* a = Label::createWithTTF("hello", "fonts/none.ttf", 20);
    // The second label asks for the same missing font, and the line count must not grow past this.
    size_t afterFirst = lines.size();
    Label* b = Label::createWithTTF("again", "fonts/none.ttf", 20);
    setLogSink(old);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getContentSize(), Size());
    s.scene->addChild(a);
    s.h.frame();
    EXPECT_EQ(s.h.renderer().lastFrameStats().quads, 0);
    ASSERT_GE(afterFirst, 1u);
    EXPECT_NE(lines.back().find("font: cannot load \"fonts/none.ttf\""), std::string::npos);
    EXPECT_EQ(lines.size(), afterFirst);
}

TEST(TextRaster, OutlineAndShadowSurroundTheFill) {
    Stage s;
    std::shared_ptr<Font> font = Font::load(Label::kDefaultFont);
    ASSERT_TRUE(font);
    // Laid out with the same font and size of 40 that rasteriseText gets below, so positions and
    // glyph shapes agree.
    TextLayout layout = layoutText(U"I", FontMetrics(*font, 40), TextBox{});
    struct Case {
        int outline;
        bool shadow;
        bool redSeen, blueSeen;
    };
    // Plain, outline only and shadow only. Each layer has its own pure colour, so finding one
    // pixel of it proves that the layer was drawn.
    const Case cases[] = {{0, false, false, false}, {3, false, true, false}, {0, true, false, true}};
    for (const Case& c : cases) {
        TextEffects fx;
        fx.fill = Color4B(255, 255, 255, 255);
        fx.outlineSize = c.outline;
        fx.outline = Color4B(255, 0, 0, 255);
        fx.shadow = c.shadow;
        fx.shadowColor = Color4B(0, 0, 255, 255);
        fx.shadowOffset = Vec2(4, -4);
        TextPicture pic = rasteriseText(layout, *font, 40, fx);
        bool white = false, red = false, blue = false;
        for (size_t i = 0; i < pic.image.rgba.size(); i += 4) {
            const uint8_t* p = &pic.image.rgba[i];
            white |= p[0] == 255 && p[1] == 255 && p[2] == 255;
            // Requires full opacity, so half-covered edge pixels do not count as the layer.
            red |= p[0] == 255 && p[1] == 0 && p[2] == 0 && p[3] == 255;
            blue |= p[0] == 0 && p[1] == 0 && p[2] == 255 && p[3] == 255;
        }
        EXPECT_TRUE(white);
        EXPECT_EQ(red, c.redSeen) << c.outline;
        EXPECT_EQ(blue, c.blueSeen) << c.shadow;
        // The offset (4, -4) points right and down, so the picture needs 4 more pixels on those
        // sides than on the opposite ones. The shadow case has no outline.
        if (c.shadow) {
            EXPECT_EQ(pic.padRight - pic.padLeft, 4);
            EXPECT_EQ(pic.padBottom - pic.padTop, 4);
        }
    }
}

TEST(LabelAtlas, CutsCharactersFromTheMapInOneDrawCall) {
    Stage s;
    // A 2 x 2 map of 10 x 20 cells: '0' '1' on the first row, '2' '3' on the second.
    LabelAtlas* l = LabelAtlas::create("3x10", fixturePath("render/charmap_2x2.png"), 10, 20, '0');
    ASSERT_TRUE(l && l->getTexture());
    // Four characters of 10 pixels: the unknown 'x' draws nothing but keeps its width.
    EXPECT_EQ(l->getContentSize(), Size(40, 20));
    s.scene->addChild(l);
    s.h.frame();
    EXPECT_EQ(s.h.renderer().lastFrameStats().drawCalls, 1);
    const auto& quads = s.h.renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 3u);  // 'x' is not in the map
    const Texture& t = *l->getTexture();
    // One pixel in texture coordinates of the atlas page. The map is only a part of that page, so
    // cell positions are added to the texture's own u0 and v0.
    const float px = 1.0f / AtlasPage::kSize;
    // '3': second column, second row; v runs down the page, so the top-left corner holds v0.
    EXPECT_NEAR(quads[0].v[2].u, t.u0() + 10 * px, 1e-6);
    // '3' is 3 places after the start character; in a map two cells wide that is column 1, row 1,
    // so its cell begins at pixel (10, 20).
    EXPECT_NEAR(quads[0].v[2].v, t.v0() + 20 * px, 1e-6);
    EXPECT_NEAR(quads[0].v[1].u, t.u0() + 20 * px, 1e-6);
    // '1' sits third: the gap of 'x' stays.
    EXPECT_FLOAT_EQ(quads[1].v[0].x, 20);
    // '1' is 1 place after '0', so column 1, row 0: 10 pixels across and none down.
    EXPECT_NEAR(quads[1].v[2].u, t.u0() + 10 * px, 1e-6);
    EXPECT_NEAR(quads[1].v[2].v, t.v0(), 1e-6);
    // The size follows the new text at once, 2 x 10 pixels wide, with no frame drawn in between.
    l->setString("12");
    EXPECT_EQ(l->getContentSize(), Size(20, 20));
}
