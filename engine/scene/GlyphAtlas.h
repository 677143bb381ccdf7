#pragma once
// Glyphs rasterised once per font, size, outline and subpixel phase into the
// texture cache's shared atlas pages, as white coverage (premultiplied). A
// label draws each glyph as a quad tinted with its colour, so labels batch
// with each other and with the pictures on the same page.
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;

class GlyphAtlas {
public:
    // Pen positions a glyph is rasterised at within a pixel.
    static constexpr int kPhases = 4;
    struct Glyph {
        RefPtr<Texture> texture;  // null: nothing to draw (a space)
        // The picture's top-left corner from the pen on the baseline, in pixels, y down.
        int left = 0, top = 0;
    };

    static GlyphAtlas& getInstance();

    // `outline` > 0 gives the glyph grown by that many pixels, the shape of its outline;
    // `phase` in [0, kPhases) shifts it right by phase / kPhases of a pixel.
    const Glyph& glyph(const Font& font, float size, int outline, char32_t cp, int phase);
    // Glyphs held; the first look-up after the texture cache was cleared lets go of them all.
    size_t size() const { return _glyphs.size(); }

private:
    struct Key {
        const Font* font;
        float size;
        int outline;
        char32_t cp;
        int phase;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    Glyph make(const Key& key) const;

    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
    unsigned _textureGeneration = 0;
};

}  // namespace engine
