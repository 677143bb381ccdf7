/*
 * Draws a single picture over the widget's content size, stretched or as a nine-patch, and reloads
 * it by file name when the widget is copied.
 */
#include "engine/ui/ImageView.h"

#include "engine/scene/Sprite.h"

namespace engine::ui {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    return autoreleased(v, v->init());
}

ImageView* ImageView::create(const std::string& file) {
    ImageView* v = create();
    if (v) v->loadTexture(file);
    return v;
}

void ImageView::loadTexture(const std::string& file) {
    _picture.load(file);
    // The natural size comes from the picture, so it has to be refreshed after the load, not
    // before.
    updateNaturalSize();
}

void ImageView::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                     const Color3B& color) {
    drawPicture(renderer, _picture.texture(), transform, getContentSize(), premultipliedColor(color, opacity),
                _scale9, _capInsets);
}

void ImageView::copySpecialProperties(const Widget* source) {
    auto* v = dynamic_cast<const ImageView*>(source);
    // A source of another kind leaves this view unchanged.
    if (!v) return;
    loadTexture(v->_picture.file());
    _scale9 = v->_scale9;
    _capInsets = v->_capInsets;
}

}  // namespace engine::ui
