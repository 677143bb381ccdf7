/*
 * Draws a progress bar by cropping its picture, not squeezing it: the drawn width and the range of
 * texture coordinates shrink by the same fraction. The percent is kept within 0 to 100, so the
 * crop stays inside the picture.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    auto* b = new LoadingBar();
    return autoreleased(b, b->init());
}

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    LoadingBar* b = create();
    if (!b) return nullptr;
    b->loadTexture(file);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const std::string& file) {
    _picture.load(file);
    updateNaturalSize();
}

void LoadingBar::setPercent(float percent) {
    _percent = std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color) {
    const Texture* tex = _picture.texture();
    float fraction = _percent / 100.f;
    // At zero percent there is no width to draw, so the call ends before any quad is sent.
    if (!tex || fraction <= 0 || opacity == 0) return;
    const Size& size = getContentSize();
    // At 25 percent a bar 200 wide draws 50 units, using a quarter of the picture's u range.
    float width = size.width * fraction;
    float du = (tex->u1() - tex->u0()) * fraction;
    Color4B c = premultipliedColor(color, opacity);
    if (_direction == Direction::LEFT) {
        renderer.drawTexturedRect(tex, BlendFunc::premultiplied(), transform, Size(width, size.height), c,
                                  tex->u0(), tex->v0(), tex->u0() + du, tex->v1());
    } else {
        // Filling from the right moves the quad by the unfilled width, 150 in the same example,
        // and samples the picture's right end, so the visible part stays where it sits in the full
        // bar.
        renderer.drawTexturedRect(tex, BlendFunc::premultiplied(),
                                  translated(transform, size.width - width, 0), Size(width, size.height), c,
                                  tex->u1() - du, tex->v0(), tex->u1(), tex->v1());
    }
}

void LoadingBar::copySpecialProperties(const Widget* source) {
    auto* b = dynamic_cast<const LoadingBar*>(source);
    if (!b) return;
    loadTexture(b->_picture.file());
    // Copied without clamping because the source's value has already been through setPercent or is
    // the initial 0.
    _percent = b->_percent;
    _direction = b->_direction;
}

}  // namespace engine::ui
