/*
 * Turns a string into positioned glyph quads and draws them tinted. Changes to text, font, size or
 * box run relayout at once, so the content size is current right after a setter, while the quads
 * are only marked dirty. The next draw rebuilds them through updateGlyphs, which takes glyph
 * textures from the shared atlas, and then colours each quad by its layer.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/scene/Font.h"
#include "engine/scene/GlyphAtlas.h"

namespace engine {

Label::Label() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Label::~Label() = default;

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* l = new Label();
    return autoreleased(l, l->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign));
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    _text = text;
    _fontFile = fontFile.empty() ? kDefaultFont : fontFile;
    _font = Font::load(_fontFile);
    _fontSize = fontSize;
    _box.dimensions = dimensions;
    _box.hAlign = hAlign;
    _box.vAlign = vAlign;
    relayout();
    // A font that failed to load still counts as success: relayout leaves the label empty with
    // zero size.
    return true;
}

void Label::relayout() {
    _glyphsDirty = true;
    if (!_font) {
        _layout = TextLayout{};
        setContentSize(Size());
        return;
    }
    _layout = layoutText(decodeUtf8(_text), FontMetrics(*_font, _fontSize), _box);
    setContentSize(_layout.box);
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setFontFile(const std::string& file) {
    if (file == _fontFile) return;
    _fontFile = file;
    _font = Font::load(file);
    relayout();
}

void Label::setFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    _box.dimensions = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    _box.hAlign = a;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    _box.vAlign = a;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    _effects.fill = color;
    _glyphsDirty = true;
}

void Label::enableOutline(const Color4B& color, int size) {
    _effects.outline = color;
    _effects.outlineSize = size;
    // The outline size selects differently grown glyph pictures, so the quads must be rebuilt; the
    // layout and content size stay as they are.
    _glyphsDirty = true;
}

void Label::enableShadow(const Color4B& color, const Vec2& offset) {
    _effects.shadow = true;
    _effects.shadowColor = color;
    _effects.shadowOffset = offset;
    _glyphsDirty = true;
}

void Label::updateGlyphs() {
    _glyphsDirty = false;
    _textureGeneration = TextureCache::getInstance()->generation();
    _quads.clear();
    if (!_font || _layout.glyphs.empty()) return;
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    const int outline = std::max(0, _effects.outlineSize);
    // Whole-pixel shifts keep the shadow on the same pixel grid as the glyphs, whose subpixel part
    // is already in their pictures.
    const Vec2 shadowShift(std::round(_effects.shadowOffset.x), std::round(_effects.shadowOffset.y));
    // Where a picture of the whole text put its rows: whole pixels down from the box's top.
    const float top = std::ceil(_layout.box.height);
    auto addLayer = [&](Layer layer, int grow, Vec2 shift) {
        for (const PlacedGlyph& g : _layout.glyphs) {
            float whole = std::floor(g.x);
            // Splits the pen position into a whole pixel and the nearest quarter: 10.6 gives pixel
            // 10, phase 2 (drawn at 10.5). 10.9 rounds up to phase 4, which the atlas does not
            // accept, so it becomes pixel 11, phase 0.
            int phase = static_cast<int>(std::lround((g.x - whole) * GlyphAtlas::kPhases));
            if (phase == GlyphAtlas::kPhases) {
                whole += 1;
                phase = 0;
            }
            const GlyphAtlas::Glyph& glyph = atlas.glyph(*_font, _fontSize, grow, g.cp, phase);
            if (!glyph.texture) continue;
            // Layout and glyph offsets run downwards, node space upwards. With top 30, pen y 22
            // and glyph top -15, the picture's upper edge is at 23; a 16-pixel-high picture then
            // has its origin at y 7.
            float yTop = top - std::round(g.y) - float(glyph.top);
            Vec2 origin(whole + float(glyph.left), yTop - float(glyph.texture->getPixelsHigh()));
            _quads.push_back({glyph.texture, origin + shift, layer});
        }
    };
    // Quads are drawn in the order they are added, so the layers must be added from back to front.
    // The shadow uses the outline's growth, so it matches the silhouette of the outlined text.
    if (_effects.shadow) addLayer(Layer::SHADOW, outline, shadowShift);
    if (outline > 0) addLayer(Layer::OUTLINE, outline, Vec2());
    addLayer(Layer::FILL, 0, Vec2());
}

namespace {

// A layer's colour under the node's colour and opacity, premultiplied for the vertices.
Color4B layerColor(const Color4B& c, const Color3B& node, uint8_t opacity) {
    // Layer alpha and node opacity multiply, and the result scales the colour channels too: red
    // 200 with alpha 255, an untinted node and opacity 128 gives red 100, alpha 128.
    const float a = c.a / 255.f * opacity / 255.f;
    auto channel = [a](uint8_t v, uint8_t tint) {
        return static_cast<uint8_t>(std::lround(v * (tint / 255.f) * a));
    };
    return Color4B(channel(c.r, node.r), channel(c.g, node.g), channel(c.b, node.b),
                   static_cast<uint8_t>(std::lround(a * 255)));
}

}  // namespace

void Label::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                 const Color3B& color) {
    // Clearing the texture cache frees the pages the quads refer to, so a changed generation
    // forces a rebuild even when the label itself has not changed.
    if (_glyphsDirty || _textureGeneration != TextureCache::getInstance()->generation()) updateGlyphs();
    if (_quads.empty() || opacity == 0) return;
    // The order must follow the Layer enum, since each quad's layer is the index into this array.
    const Color4B colors[] = {layerColor(_effects.shadowColor, color, opacity),
                              layerColor(_effects.outline, color, opacity),
                              layerColor(_effects.fill, color, opacity)};
    for (const GlyphQuad& q : _quads) {
        AffineTransform at = transform * AffineTransform{1, 0, 0, 1, q.origin.x, q.origin.y};
        renderer.drawTexturedRect(q.texture.get(), BlendFunc::premultiplied(), at,
                                  q.texture->getContentSize(), colors[static_cast<int>(q.layer)]);
    }
}

}  // namespace engine
