/*
 * Wraps a Label as a widget and keeps the widget's size in step with it. Changes to the string,
 * font or width limit go to the label or _fit and then through updateNaturalSize(), which acts
 * only while the size follows the text. Setting a size ends that and gives the label a box to wrap
 * in.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text* Text::create() {
    auto* t = new Text();
    return autoreleased(t, t->init());
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    t->setFontName(fontFile);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

bool Text::init() {
    if (!Widget::init()) return false;
    _label = Label::createWithTTF("", Label::kDefaultFont, 24);
    return _label != nullptr;
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    updateNaturalSize();
}

void Text::setFontSize(float size) {
    _label->setFontSize(size);
    updateNaturalSize();
}

void Text::setFontName(const std::string& fontFile) {
    _label->setFontFile(fontFile);
    updateNaturalSize();
}

void Text::setTextHorizontalAlignment(TextHAlignment a) {
    _label->setHorizontalAlignment(a);
}

void Text::enableOutline(const Color4B& color, int size) {
    // Remembered beside the label so that copySpecialProperties() can repeat it on a clone; the
    // shadow is kept for the same reason.
    _outline = Outline{color, size};
    _label->enableOutline(color, size);
}

void Text::enableShadow(const Color4B& color, const Vec2& offset) {
    _shadow = Shadow{color, offset};
    _label->enableShadow(color, offset);
}

void Text::setMaxWidth(float width) {
    _fit.max = width;
    updateNaturalSize();
}

void Text::setContentSize(const Size& size) {
    // The base call also stops the size from following the text. Natural sizes bypass this
    // override, so they do not become a wrapping box.
    Widget::setContentSize(size);
    _label->setDimensions(size);
}

void Text::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) {
    // A text wrapped in a set area keeps its size; the shrink is for a single line.
    float width = isIgnoreContentAdaptWithSize() ? _label->getContentSize().width : 0;
    _label->draw(renderer, _fit.apply(transform, width), opacity, color);
}

void Text::copySpecialProperties(const Widget* source) {
    auto* t = dynamic_cast<const Text*>(source);
    if (!t) return;
    const Label& from = *t->_label;
    _label->setFontFile(from.getFontFile());
    _label->setFontSize(from.getFontSize());
    _label->setHorizontalAlignment(from.getHorizontalAlignment());
    _label->setVerticalAlignment(from.getVerticalAlignment());
    _label->setTextColor(from.getTextColor());
    // The base copy set the source's size as a box; a text that follows its string has none.
    _label->setDimensions(isIgnoreContentAdaptWithSize() ? Size() : getContentSize());
    if (t->_outline) enableOutline(t->_outline->color, t->_outline->size);
    if (t->_shadow) enableShadow(t->_shadow->color, t->_shadow->offset);
    _fit = t->_fit;
    // Last, so that the size it works out uses the copied font, box and width limit.
    setString(from.getString());
}

}  // namespace engine::ui
