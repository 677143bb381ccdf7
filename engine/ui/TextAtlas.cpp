/*
 * Shows a string through a LabelAtlas that is replaced as a whole when the char map changes.
 * Setting the text, map or width limit ends in updateNaturalSize(), and drawing applies the same
 * _fit as the size does.
 */
#include "engine/ui/TextAtlas.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() {
    auto* t = new TextAtlas();
    return autoreleased(t, t->init());
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, char startChar) {
    TextAtlas* t = create();
    if (t) t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return t;
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    // Empty until it gets its char map; an empty map draws nothing.
    _atlas = LabelAtlas::create("", "", 1, 1, '0');
    return _atlas != nullptr;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, char startChar) {
    LabelAtlas* atlas =
        LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, static_cast<unsigned char>(startChar));
    // On failure the old atlas and its file name stay together, and _atlas stays usable.
    if (!atlas) return;
    _atlas = atlas;
    _charMapFile = charMapFile;
    updateNaturalSize();
}

void TextAtlas::setString(const std::string& text) {
    _atlas->setString(text);
    updateNaturalSize();
}

void TextAtlas::setMaxWidth(float width) {
    _fit.max = width;
    updateNaturalSize();
}

void TextAtlas::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                     const Color3B& color) {
    _atlas->draw(renderer, _fit.apply(transform, _atlas->getContentSize().width), opacity, color);
}

void TextAtlas::copySpecialProperties(const Widget* source) {
    auto* t = dynamic_cast<const TextAtlas*>(source);
    if (!t) return;
    // Before setProperty(), whose size update already needs the limit.
    _fit = t->_fit;
    setProperty(t->getString(), t->_charMapFile, t->getItemWidth(), t->getItemHeight(), t->getStartChar());
}

}  // namespace engine::ui
