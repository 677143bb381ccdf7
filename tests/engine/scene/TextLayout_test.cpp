/*
 * Checks layoutText and decodeUtf8 against answers worked out by hand. A fixed set of metrics
 * stands in for a font, so each pen position, line width and baseline is plain arithmetic on tens.
 * Most tests walk a table of cases, lay the text out once per case and compare lines, glyph
 * positions or the fitted box. The decoder is tested apart from layout, on raw bytes.
 */
#include <gtest/gtest.h>

#include "engine/scene/TextLayout.h"

using namespace engine;

namespace {

// Every character 10 wide, lines 20 high, baseline 15 down.
class FixedMetrics : public GlyphMetrics {
public:
    float advance(char32_t) const override { return 10; }
    // Kerning depends on the order of the pair: A then V closes up by 2, V then A stays at 0.
    float kerning(char32_t l, char32_t r) const override { return l == U'A' && r == U'V' ? -2 : 0; }
    float lineHeight() const override { return 20; }
    float ascent() const override { return 15; }
};

// Cuts each line's half-open range [begin, end) out of the text that was laid out, so spaces and
// newlines dropped at a break are missing from the result.
std::vector<std::u32string> linesOf(const std::u32string& text, const TextLayout& layout) {
    std::vector<std::u32string> out;
    for (const TextLine& l : layout.lines)
        out.push_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

}  // namespace

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    struct Case {
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    };
    // Width 0 turns wrapping off. "one two" is 7 x 10 = 70, so it fits 70 exactly, gains nothing
    // at 75 and has to split at 50.
    const Case cases[] = {
        {U"one two three", 0, {U"one two three"}},
        {U"one two three", 70, {U"one two", U"three"}},
        {U"one two three", 75, {U"one two", U"three"}},
        {U"one two three", 50, {U"one", U"two", U"three"}},
        // A word wider than the line breaks between letters.
        {U"abcdefgh ij", 30, {U"abc", U"def", U"gh", U"ij"}},
        // Explicit breaks, an empty line between, spaces at a wrap swallowed.
        {U"ab\n\ncd    ef", 20, {U"ab", U"", U"cd", U"ef"}},
        {U"", 50, {U""}},
        // Text without spaces between its words breaks anywhere.
        {U"\u4e00\u4e01\u4e02\u4e03", 20, {U"\u4e00\u4e01", U"\u4e02\u4e03"}},
    };
    FixedMetrics m;
    for (const Case& c : cases) {
        TextBox box;
        box.maxLineWidth = c.width;
        TextLayout layout = layoutText(c.text, m, box);
        EXPECT_EQ(linesOf(c.text, layout), c.lines) << "width " << c.width;
        for (const TextLine& l : layout.lines) {
            // With width 0 there is no limit to hold the lines to.
            if (c.width > 0) {
                EXPECT_LE(l.width, c.width);
            }
        }
    }
}

TEST(TextLayout, AlignsLinesInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float firstX, secondX, firstBaseline;
    };
    // Lines "abc" (30) and "a" (10) in a 100 x 100 box; the text is 40 high.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 0, 15},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 35, 45, 45},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 70, 90, 75},
    };
    // Across, CENTER gives (100 - 30) / 2 = 35 and (100 - 10) / 2 = 45. Down, y grows towards the
    // bottom: CENTER starts the text at (100 - 40) / 2 = 30 and BOTTOM at 60, and the ascent of 15
    // puts the first baselines at 45 and 75.
    FixedMetrics m;
    for (const Case& c : cases) {
        TextBox box;
        box.dimensions = Size(100, 100);
        box.hAlign = c.h;
        box.vAlign = c.v;
        TextLayout layout = layoutText(U"abc\na", m, box);
        // The newline makes no glyph, so glyph 3 is the "a" of the second line. The assertion also
        // guards the indexing below.
        ASSERT_EQ(layout.glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(layout.glyphs[0].x, c.firstX);
        EXPECT_FLOAT_EQ(layout.glyphs[3].x, c.secondX);
        EXPECT_FLOAT_EQ(layout.glyphs[0].y, c.firstBaseline);
        EXPECT_FLOAT_EQ(layout.glyphs[3].y, c.firstBaseline + 20);
        EXPECT_EQ(layout.box, Size(100, 100));
    }
}

TEST(TextLayout, BoxFitsTheTextWithoutDimensionsAndKerningMovesThePen) {
    FixedMetrics m;
    TextLayout layout = layoutText(U"AVA\nab", m, TextBox{});
    // "AVA" is 30 - 2 = 28 wide, "ab" only 20, and two lines are 40 high.
    EXPECT_EQ(layout.box, Size(28, 40));
    ASSERT_EQ(layout.glyphs.size(), 5u);
    // V sits at 10 - 2 = 8, and the last A at 8 + 10 = 18, since V then A has no kerning.
    EXPECT_FLOAT_EQ(layout.glyphs[1].x, 8);
    EXPECT_FLOAT_EQ(layout.glyphs[2].x, 18);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenSequences) {
    struct Case {
        std::string bytes;
        std::u32string text;
    };
    // A bad byte costs one U+FFFD and decoding goes on at the next byte, so the cut-off \xe2\x82
    // gives two. The literal with \xff is split because a hex escape would otherwise take the "b"
    // in as a further digit.
    const Case cases[] = {
        {"Berry", U"Berry"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\x93", U"caf\u00e9 \u20ac \U0001F353"},
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\xc3", U"\uFFFD"},
        {"\xe2\x82", U"\uFFFD\uFFFD"},
        {"\xc0\xaf", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate half
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.bytes), c.text);
}
