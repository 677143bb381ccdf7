/*
 * Loads TrueType files through stb_truetype and answers size-dependent questions about them.
 * Font::load reads, parses and caches a file under its name; the parsed data stays in font units,
 * and each measuring call multiplies it by the scale for the requested size. One loaded font
 * therefore serves every size.
 */
#include "engine/scene/Font.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

struct Font::Impl {
    // The parsed info points into these bytes, so they must stay alive and unresized as long as it
    // is used.
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& file) {
    // Failed files stay in the map as null so they log once.
    static std::map<std::string, std::shared_ptr<Font>> cache;
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Font> font(new Font());
    font->_impl = std::make_unique<Impl>();
    Impl& f = *font->_impl;
    ReadStatus status = FileUtils::getInstance()->getContents(file, f.bytes);
    // Index 0 picks the first font of a collection; a failed read yields -1, so its bytes are
    // never parsed.
    int offset = status == ReadStatus::OK ? stbtt_GetFontOffsetForIndex(f.bytes.data(), 0) : -1;
    if (status != ReadStatus::OK || offset < 0 || !stbtt_InitFont(&f.info, f.bytes.data(), offset)) {
        log("font: cannot load \"%s\" (%s)", file.c_str(),
            status == ReadStatus::OK ? "not a TrueType font" : toString(status));
        font.reset();
    } else {
        stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
    }
    // The map's own reference keeps a loaded font alive after its last label goes.
    cache[file] = font;
    return font;
}

float Font::ascent(float size) const {
    return _impl->ascent * _impl->scale(size);
}

float Font::descent(float size) const {
    return _impl->descent * _impl->scale(size);
}

float Font::lineHeight(float size) const {
    // Descent is negative, so subtracting it adds: 800 - (-200) + 100 gives 1100 units, or 22
    // pixels at size 20 with a 1000-unit em.
    return (_impl->ascent - _impl->descent + _impl->lineGap) * _impl->scale(size);
}

float Font::advance(char32_t cp, float size) const {
    int adv = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_impl->info, static_cast<int>(cp), &adv, &bearing);
    return adv * _impl->scale(size);
}

float Font::kerning(char32_t left, char32_t right, float size) const {
    return stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right)) *
           _impl->scale(size);
}

GlyphBitmap Font::rasterise(char32_t cp, float size, float subpixelX) const {
    GlyphBitmap g;
    float s = _impl->scale(size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&_impl->info, static_cast<int>(cp), s, s, subpixelX, 0, &x0, &y0, &x1,
                                        &y1);
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.left = x0;
    g.top = y0;
    // A glyph without ink, such as a space, has an empty box and returns before any buffer is
    // made.
    if (g.width <= 0 || g.height <= 0) return GlyphBitmap{};
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    // Scale and shift must match those of the box query above, or the shape would not fit the
    // buffer; the row stride equals the width.
    stbtt_MakeCodepointBitmapSubpixel(&_impl->info, g.coverage.data(), g.width, g.height, g.width, s, s,
                                      subpixelX, 0, static_cast<int>(cp));
    return g;
}

}  // namespace engine
