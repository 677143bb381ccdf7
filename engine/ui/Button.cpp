/*
 * Picks one of three pictures at each draw from the widget's bright and highlighted state, so a
 * state change needs no reload here. The normal picture alone gives the button its natural size;
 * the others are drawn over the same content size. A missing picture is made up for at draw time
 * by darkening or zooming. Title setters share one label, made when first needed.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Sprite.h"

namespace engine::ui {

Button::Button() = default;

Button* Button::create() {
    auto* b = new Button();
    return autoreleased(b, b->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    // Load first: the natural size is read from this picture.
    _normal.load(file);
    updateNaturalSize();
}

void Button::loadTexturePressed(const std::string& file) {
    _pressed.load(file);
}
void Button::loadTextureDisabled(const std::string& file) {
    _disabled.load(file);
}

Label* Button::title() {
    if (!_title) _title = Label::createWithTTF("", Label::kDefaultFont, kTitleFontSize);
    return _title.get();
}

void Button::setTitleText(const std::string& text) {
    title()->setString(text);
}
void Button::setTitleFontSize(float size) {
    title()->setFontSize(size);
}
void Button::setTitleFontName(const std::string& fontFile) {
    title()->setFontFile(fontFile);
}
const Texture* Button::getShownTexture() const {
    // Dimmed wins over held. With no disabled picture the choice falls through to the others, and
    // draw() halves the colour instead.
    if (!isBright() && !_disabled.empty()) return _disabled.texture();
    if (isHighlighted() && !_pressed.empty()) return _pressed.texture();
    return _normal.texture();
}

float Button::getShownZoom() const {
    return isHighlighted() && _pressed.empty() ? 1.f + _zoomScale : 1.f;
}

void Button::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                  const Color3B& color) {
    Color3B shade = color;
    // Without a disabled picture a dimmed button is drawn darker.
    if (!isBright() && _disabled.empty()) shade = Color3B(color.r / 2, color.g / 2, color.b / 2);
    float zoom = getShownZoom();
    const Size& size = getContentSize();
    AffineTransform t = transform;
    // For a width of 100 and zoom 1.1 the shift is 100 * (1 - 1.1) / 2 = -5, so the picture spans
    // -5 to 105 and stays centred.
    if (zoom != 1.f) {
        // Grow around the centre without touching the node's own scale (actions own that).
        t = translated(transform, size.width * (1 - zoom) / 2, size.height * (1 - zoom) / 2) *
            AffineTransform{zoom, 0, 0, zoom, 0, 0};
    }
    drawPicture(renderer, getShownTexture(), t, size, premultipliedColor(shade, opacity), _scale9,
                _capInsets);
}

void Button::copySpecialProperties(const Widget* source) {
    auto* b = dynamic_cast<const Button*>(source);
    if (!b) return;
    // Loading by file name also refreshes the natural size of the copy.
    loadTextures(b->_normal.file(), b->_pressed.file(), b->_disabled.file());
    // Testing the source first keeps an untitled button from gaining an empty label through
    // title().
    if (b->_title) {
        setTitleFontName(b->_title->getFontFile());
        setTitleFontSize(b->_title->getFontSize());
        title()->setTextColor(b->_title->getTextColor());
        setTitleText(b->_title->getString());
    }
    _zoomScale = b->_zoomScale;
    _scale9 = b->_scale9;
    _capInsets = b->_capInsets;
}

}  // namespace engine::ui
