#pragma once
// Lays text out in lines: explicit line breaks, greedy wrapping at spaces
// within a width (a word wider than the width breaks between letters, CJK
// text between any two characters) and alignment inside a box. Pure
// arithmetic over glyph advances, so it is tested without pixels.
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// UTF-8 to code points; broken sequences become U+FFFD.
std::u32string decodeUtf8(const std::string& text);

class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(char32_t cp) const = 0;
    // Extra pen shift between two neighbours.
    virtual float kerning(char32_t left, char32_t right) const = 0;
    virtual float lineHeight() const = 0;
    // Baseline below the top of a line.
    virtual float ascent() const = 0;
};

struct TextBox {
    // 0 = as wide / high as the text.
    Size dimensions;
    // Wrap width when no box width is set (0 = no wrapping).
    float maxLineWidth = 0;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

struct PlacedGlyph {
    char32_t cp;
    // Pen position from the box's top-left, y down (on the baseline).
    float x, y;
};

struct TextLine {
    size_t begin, end;  // code point range, trailing spaces excluded
    float x;            // left edge from the box's left
    float width;
};

struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;
    Size box;
    float lineHeight = 0;
};

TextLayout layoutText(const std::u32string& text, const GlyphMetrics& metrics, const TextBox& box);

}  // namespace engine
