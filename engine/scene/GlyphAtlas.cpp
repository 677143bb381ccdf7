/*
 * Turns glyphs into cached textures, made on first request. glyph looks a key up and calls make on
 * a miss; make rasterises, pads, optionally outlines and hands the picture to the texture cache.
 */
#include "engine/scene/GlyphAtlas.h"

#include <algorithm>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/scene/Font.h"
#include "engine/scene/TextRaster.h"

namespace engine {

GlyphAtlas& GlyphAtlas::getInstance() {
    static GlyphAtlas instance;
    return instance;
}

// Mixes the key fields one after another; unsigned overflow just wraps. The font counts by
// address, not by file name.
size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.font);
    for (size_t part : {std::hash<float>()(k.size), size_t(k.outline), size_t(k.cp), size_t(k.phase)})
        h = h * 1000003u ^ part;
    return h;
}

// Clearing the map ends the references returned earlier, so callers must not hold one across a
// texture cache clear.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(const Font& font, float size, int outline, char32_t cp,
                                           int phase) {
    // The texture cache was cleared: the pages under these glyphs are gone.
    unsigned generation = TextureCache::getInstance()->generation();
    if (generation != _textureGeneration) {
        _glyphs.clear();
        _textureGeneration = generation;
    }
    Key key{&font, size, outline, cp, phase};
    auto it = _glyphs.find(key);
    // Empty glyphs are stored as well, so a space is rasterised only once per key.
    if (it == _glyphs.end()) it = _glyphs.emplace(key, make(key)).first;
    return it->second;
}

GlyphAtlas::Glyph GlyphAtlas::make(const Key& k) const {
    GlyphBitmap bm = k.font->rasterise(k.cp, k.size, float(k.phase) / kPhases);
    if (bm.coverage.empty()) return {};
    // A clear pixel all round, so a scaled label's glyph edges blend to nothing as a
    // whole picture's did; the outline grows into its own margin.
    const int margin = 1 + k.outline;
    // A 10 x 12 bitmap with outline 2 has margin 3 and becomes 16 x 18.
    const int w = bm.width + 2 * margin, h = bm.height + 2 * margin;
    std::vector<uint8_t> coverage(size_t(w) * h, 0);
    for (int y = 0; y < bm.height; ++y)
        std::copy_n(&bm.coverage[size_t(y) * bm.width], bm.width, &coverage[size_t(y + margin) * w + margin]);
    if (k.outline > 0) coverage = dilateCoverage(coverage, w, h, k.outline);
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(coverage.size() * 4);
    // Equal values in all four channels make premultiplied white, which the vertex colour can
    // tint.
    for (size_t i = 0; i < coverage.size(); ++i)
        std::fill_n(&image.rgba[i * 4], 4, coverage[i]);
    // Carries every key field, so variants of one character get separate cache entries.
    const std::string name = "glyph:" + std::to_string(reinterpret_cast<uintptr_t>(k.font)) + ":" +
                             std::to_string(k.size) + ":" + std::to_string(k.outline) + ":" +
                             std::to_string(uint32_t(k.cp)) + ":" + std::to_string(k.phase);
    Glyph g;
    g.texture = TextureCache::getInstance()->addImage(image, name, true);
    // Moves the corner out by the margin so the ink stays in place: a left of 1 with margin 3
    // becomes -2.
    g.left = bm.left - margin;
    g.top = bm.top - margin;
    return g;
}

}  // namespace engine
