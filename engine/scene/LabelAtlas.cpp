/*
 * Draws a string as equal cells of one picture, a byte at a time. init() fixes the picture, the
 * cell size and the first character; setString() changes only the text and the width, and draw()
 * asks cellOf() for each byte's cell and turns it into texture coordinates.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    auto* l = new LabelAtlas();
    return autoreleased(l, l->init(text, charMapFile, itemWidth, itemHeight, startChar));
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startChar) {
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("label atlas: \"%s\" has cells of %d x %d", charMapFile.c_str(), itemWidth, itemHeight);
        // Both sizes drop to zero together, so cellOf() need test only the width before it divides
        // by either. The label still exists, with zero size, and draws nothing.
        itemWidth = itemHeight = 0;
    }
    _texture = TextureCache::getInstance()->addImage(charMapFile);
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startChar;
    _text = text;
    // The width counts bytes, including those without a cell, so a character of several UTF-8
    // bytes takes several places.
    setContentSize(Size(float(_itemWidth) * float(_text.size()), float(_itemHeight)));
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    _text = text;
    setContentSize(Size(float(_itemWidth) * float(_text.size()), float(_itemHeight)));
}

bool LabelAtlas::cellOf(unsigned char c, int& column, int& row) const {
    if (!_texture || _itemWidth <= 0) return false;
    int columns = _texture->getPixelsWide() / _itemWidth;
    int rows = _texture->getPixelsHigh() / _itemHeight;
    int index = int(c) - _startChar;
    // With 10 columns, 2 rows and a start of 48, code 65 has index 17: column 7, row 1. A picture
    // narrower than one cell has no columns and must be refused before the division.
    if (columns <= 0 || index < 0 || index >= columns * rows) return false;
    column = index % columns;
    row = index / columns;
    return true;
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color) {
    if (!_texture || opacity == 0) return;
    const Texture& t = *_texture;
    // Cells in page coordinates: the map may itself sit in an atlas page.
    float du = (t.u1() - t.u0()) / float(t.getPixelsWide());
    // Texture units per pixel: if 100 pixels span u 0.25 to 0.5, du is 0.0025 and a cell 48 pixels
    // in starts at 0.37.
    float dv = (t.v1() - t.v0()) / float(t.getPixelsHigh());
    Color4B vertexColor = premultipliedColor(color, opacity);
    for (size_t i = 0; i < _text.size(); ++i) {
        int column = 0, row = 0;
        if (!cellOf(static_cast<unsigned char>(_text[i]), column, row)) continue;
        float u0 = t.u0() + du * float(column * _itemWidth), v0 = t.v0() + dv * float(row * _itemHeight);
        AffineTransform at = transform * AffineTransform{1, 0, 0, 1, float(i) * float(_itemWidth), 0};
        renderer.drawTexturedRect(_texture.get(), BlendFunc::premultiplied(), at,
                                  Size(float(_itemWidth), float(_itemHeight)), vertexColor, u0, v0,
                                  u0 + du * float(_itemWidth), v0 + dv * float(_itemHeight));
    }
}

}  // namespace engine
