#include "engine/scene/Label.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Font.h"
#include "engine/scene/Sprite.h"

namespace engine {

Label::Label() {
    static unsigned counter = 0;
    _textureKey = "label#" + std::to_string(++counter);
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Label::~Label() {
    if (_texture) TextureCache::getInstance()->removeTextureForKey(_textureKey);
}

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
    return true;
}

void Label::relayout() {
    _pictureDirty = true;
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

void Label::setMaxLineWidth(float width) {
    _box.maxLineWidth = width;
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
    _pictureDirty = true;
}

void Label::enableOutline(const Color4B& color, int size) {
    _effects.outline = color;
    _effects.outlineSize = size;
    _pictureDirty = true;
}

void Label::enableShadow(const Color4B& color, const Vec2& offset) {
    _effects.shadow = true;
    _effects.shadowColor = color;
    _effects.shadowOffset = offset;
    _pictureDirty = true;
}

void Label::disableEffects() {
    _effects.outlineSize = 0;
    _effects.shadow = false;
    _pictureDirty = true;
}

void Label::updatePicture() {
    _pictureDirty = false;
    TextureCache* cache = TextureCache::getInstance();
    if (_texture) cache->removeTextureForKey(_textureKey);
    _texture.reset();
    if (!_font || _layout.glyphs.empty()) return;
    TextPicture pic = rasteriseText(_layout, *_font, _fontSize, _effects);
    _padLeft = pic.padLeft;
    _padBottom = pic.padBottom;
    _texture = cache->addImage(pic.image, _textureKey);
}

void Label::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                 const Color3B& color) {
    if (_pictureDirty) updatePicture();
    if (!_texture || opacity == 0) return;
    AffineTransform shifted = transform * AffineTransform{1, 0, 0, 1, -float(_padLeft), -float(_padBottom)};
    renderer.drawTexturedRect(_texture.get(), BlendFunc::premultiplied(), shifted, _texture->getContentSize(),
                              premultipliedColor(color, opacity));
}

}  // namespace engine
