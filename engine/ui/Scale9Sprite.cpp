/*
 * Draws its picture as a nine-patch at the content size, with no plain stretched mode to switch
 * to.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/scene/Sprite.h"

namespace engine::ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    return autoreleased(s, s->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const CapInsets& insets) {
    Scale9Sprite* s = create();
    if (!s) return nullptr;
    s->setTexture(file);
    s->setCapInsets(insets);
    return s;
}

void Scale9Sprite::setTexture(const std::string& file) {
    _picture.load(file);
    // The natural size follows the newly loaded picture, so this has to come after the load.
    updateNaturalSize();
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                        const Color3B& color) {
    // Insets are read on each draw, so changing them needs no reload.
    drawNinePatch(renderer, _picture.texture(), transform, getContentSize(), _capInsets,
                  premultipliedColor(color, opacity));
}

void Scale9Sprite::copySpecialProperties(const Widget* source) {
    auto* s = dynamic_cast<const Scale9Sprite*>(source);
    if (!s) return;
    // Loads by name through setTexture, which also refreshes the natural size.
    setTexture(s->_picture.file());
    _capInsets = s->_capInsets;
}

}  // namespace engine::ui
