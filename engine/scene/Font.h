#pragma once
// A TrueType font read through FileUtils (so it comes from the packaged
// assets), measured and rasterised with stb_truetype. Fonts are loaded once
// per file and kept.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/TextLayout.h"

namespace engine {

// One glyph's coverage, 0..255, rows top to bottom; (left, top) is its
// top-left corner relative to the pen on the baseline, y down.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

class Font {
public:
    // Null, with one log line per file, when the file is missing or not a font.
    static std::shared_ptr<Font> load(const std::string& file);

    // Metrics in pixels at a font size (the em square, as in CSS).
    float ascent(float size) const;
    float descent(float size) const;  // negative: below the baseline
    float lineHeight(float size) const;
    float advance(char32_t cp, float size) const;
    float kerning(char32_t left, char32_t right, float size) const;
    // `subpixelX` in [0, 1) shifts the glyph right for exact pen positions.
    GlyphBitmap rasterise(char32_t cp, float size, float subpixelX) const;

    ~Font();

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// A font at one size as the text layout measures it.
class FontMetrics : public GlyphMetrics {
public:
    FontMetrics(const Font& font, float size) : _font(font), _size(size) {}
    float advance(char32_t cp) const override { return _font.advance(cp, _size); }
    float kerning(char32_t l, char32_t r) const override { return _font.kerning(l, r, _size); }
    float lineHeight() const override { return _font.lineHeight(_size); }
    float ascent() const override { return _font.ascent(_size); }

private:
    const Font& _font;
    float _size;
};

}  // namespace engine
