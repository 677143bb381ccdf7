/*
 * Draws a panel's background and wraps the drawing of its content in an optional stencil clip. The
 * clip, the content and the overlay depend on a fixed order, which visit keeps.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/Sprite.h"

namespace engine::ui {

Layout::Layout() {
    // Puts the panel's origin at its lower left corner, so its position names that corner.
    _anchorPoint = Vec2(0, 0);
}

Layout* Layout::create() {
    auto* l = new Layout();
    return autoreleased(l, l->init());
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                   const Color3B& parentColor) {
    if (!isVisible()) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // The rectangle drawn between these two calls is the clip shape; its colour does not matter,
    // only the area it covers.
    if (_clipping) {
        renderer.beginStencil(0, false);
        renderer.drawTexturedRect(nullptr, BlendFunc::premultiplied(), world, getContentSize(), Color4B());
        renderer.beginClippedContent();
    }
    // Takes the parent's values, not the combined ones, because world already includes this node's
    // own transform.
    Widget::visit(renderer, parentTransform, parentOpacity, parentColor);
    // Comes after the children to lie on top of them and before endClip to stay inside the panel.
    // Opacities multiply: 128 under a parent at 128 gives 128 * 128 / 255 = 64.
    drawOverlay(renderer, world, static_cast<uint8_t>(unsigned(getOpacity()) * parentOpacity / 255));
    if (_clipping) renderer.endClip();
}

void Layout::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                  const Color3B& color) {
    // The colour goes down first so that a background picture covers it. Each channel is tinted by
    // the inherited colour: 200 under 128 becomes 100.
    if (_colorType == BackGroundColorType::SOLID) {
        auto alpha = static_cast<uint8_t>(unsigned(_backOpacity) * opacity / 255);
        Color3B c(static_cast<uint8_t>(unsigned(_backColor.r) * color.r / 255),
                  static_cast<uint8_t>(unsigned(_backColor.g) * color.g / 255),
                  static_cast<uint8_t>(unsigned(_backColor.b) * color.b / 255));
        if (alpha > 0)
            renderer.drawTexturedRect(nullptr, BlendFunc::premultiplied(), transform, getContentSize(),
                                      premultipliedColor(c, alpha));
    }
    drawPicture(renderer, _backImage.texture(), transform, getContentSize(),
                premultipliedColor(color, opacity), _backScale9, _backInsets);
}

void Layout::copySpecialProperties(const Widget* source) {
    auto* l = dynamic_cast<const Layout*>(source);
    if (!l) return;
    _colorType = l->_colorType;
    _backColor = l->_backColor;
    _backOpacity = l->_backOpacity;
    // Copies the file name and the texture reference together, so nothing is loaded again.
    _backImage = l->_backImage;
    _backScale9 = l->_backScale9;
    _backInsets = l->_backInsets;
    _clipping = l->_clipping;
}

}  // namespace engine::ui
