#include "engine/platform/View.h"

#include <algorithm>

namespace engine {

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    _design = Size(width, height);
    _policy = policy;
}

namespace {
// Horizontal and vertical scale from design units to pixels.
void scales(const Size& frame, const Size& design, ResolutionPolicy policy, float& sx, float& sy) {
    sx = design.width > 0 ? frame.width / design.width : 1;
    sy = design.height > 0 ? frame.height / design.height : 1;
    if (policy == ResolutionPolicy::SHOW_ALL) sx = sy = std::min(sx, sy);
    if (policy == ResolutionPolicy::NO_BORDER) sx = sy = std::max(sx, sy);
}
}  // namespace

Rect View::getViewportRect() const {
    Size frame = getFrameSize();
    float sx, sy;
    scales(frame, _design, _policy, sx, sy);
    float w = _design.width * sx, h = _design.height * sy;
    return Rect((frame.width - w) / 2, (frame.height - h) / 2, w, h);
}

Size View::getVisibleSize() const {
    if (_policy != ResolutionPolicy::NO_BORDER) return _design;
    Size frame = getFrameSize();
    float sx, sy;
    scales(frame, _design, _policy, sx, sy);
    return Size(std::min(_design.width, frame.width / sx), std::min(_design.height, frame.height / sy));
}

Vec2 View::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((_design.width - visible.width) / 2, (_design.height - visible.height) / 2);
}

Vec2 View::windowToDesign(const Vec2& pixel) const {
    Size frame = getFrameSize();
    Rect vp = getViewportRect();
    float fromBottom = frame.height - pixel.y;
    return Vec2((pixel.x - vp.origin.x) * _design.width / vp.size.width,
                (fromBottom - vp.origin.y) * _design.height / vp.size.height);
}

}  // namespace engine
