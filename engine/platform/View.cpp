#include "engine/platform/View.h"

#include <algorithm>
#include <cmath>

namespace engine {

float tallDesignHeight(const Size& design, const Size& frame) {
    if (design.width <= 0 || frame.width <= 0 || frame.height <= 0) return design.height;
    float shaped = std::round(design.width * frame.height / frame.width);
    float tallest = std::round(design.width * kMaxTallAspect);
    return std::max(design.height, std::min(shaped, tallest));
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    _design = Size(width, height);
    _policy = policy;
    if (policy != ResolutionPolicy::FIXED_WIDTH) return;
    _design.height = tallDesignHeight(_design, getFrameSize());
    // A letterboxing platform now keeps the chosen shape; one that stretches keeps stretching.
    if (_letterbox.width > 0 && _letterbox.height > 0) _letterbox = _design;
}

namespace {
// Horizontal and vertical scale from design units to pixels.
void scales(const Size& frame, const Size& design, ResolutionPolicy policy, float& sx, float& sy) {
    sx = design.width > 0 ? frame.width / design.width : 1;
    sy = design.height > 0 ? frame.height / design.height : 1;
    // The smaller scale keeps the whole design area in view and leaves bars; the larger one below
    // fills the area and lets the design area overhang it.
    if (policy == ResolutionPolicy::SHOW_ALL) sx = sy = std::min(sx, sy);
    if (policy == ResolutionPolicy::NO_BORDER) sx = sy = std::max(sx, sy);
}
}  // namespace

Rect View::fitArea() const {
    Size frame = getFrameSize();
    const Size& a = _letterbox;
    if (a.width <= 0 || a.height <= 0) return Rect(0, 0, frame.width, frame.height);
    // Bars at the sides when the frame is wider than the shape, else at the top and bottom.
    float w = frame.width, h = frame.height;
    // Compares the two aspect ratios by cross-multiplying. For a 1920x1080 frame and a 9x16 shape,
    // 30720 > 9720, so the width becomes round(607.5) = 608 and the left edge floor(1312 / 2) =
    // 656.
    if (frame.width * a.height > frame.height * a.width)
        w = std::min(frame.width, std::round(frame.height * a.width / a.height));
    else
        h = std::min(frame.height, std::round(frame.width * a.height / a.width));
    return Rect(std::floor((frame.width - w) / 2), std::floor((frame.height - h) / 2), w, h);
}

Rect View::getViewportRect() const {
    Rect area = fitArea();
    float sx, sy;
    scales(area.size, _design, _policy, sx, sy);
    float w = _design.width * sx, h = _design.height * sy;
    // Under NO_BORDER the viewport can exceed the area, which makes these offsets negative and
    // crops both sides equally.
    return Rect(area.origin.x + (area.size.width - w) / 2, area.origin.y + (area.size.height - h) / 2, w, h);
}

SafeInsets View::getSafeInsetsInDesign() const {
    Rect vp = getViewportRect();
    if (vp.size.height <= 0) return {};
    float frameHeight = getFrameSize().height;
    float perPixel = _design.height / vp.size.height;
    // Only the part of an inset that lies over the design area (not over a bar) counts.
    float overTop = _safe.top - (frameHeight - vp.getMaxY());
    float overBottom = _safe.bottom - vp.origin.y;
    return SafeInsets{std::max(0.0f, overTop) * perPixel, std::max(0.0f, overBottom) * perPixel};
}

Size View::getVisibleSize() const {
    if (_policy != ResolutionPolicy::NO_BORDER) return _design;
    Size area = fitArea().size;
    float sx, sy;
    scales(area, _design, _policy, sx, sy);
    // A 640x1136 design in a 640x2272 area scales by 2, so 320x1136 units are visible and the
    // visible origin is (160, 0).
    return Size(std::min(_design.width, area.width / sx), std::min(_design.height, area.height / sy));
}

Vec2 View::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((_design.width - visible.width) / 2, (_design.height - visible.height) / 2);
}

Vec2 View::windowToDesign(const Vec2& pixel) const {
    Rect vp = getViewportRect();
    // A window shrunk to nothing (minimised) shows no design point at all.
    if (vp.size.width <= 0 || vp.size.height <= 0) return Vec2(-1, -1);
    // Flips y, because window pixels count down from the top and the viewport counts up from the
    // bottom.
    float fromBottom = getFrameSize().height - pixel.y;
    return Vec2((pixel.x - vp.origin.x) * _design.width / vp.size.width,
                (fromBottom - vp.origin.y) * _design.height / vp.size.height);
}

Vec2 View::designToWindow(const Vec2& point) const {
    Rect vp = getViewportRect();
    float fromBottom = vp.origin.y + point.y * vp.size.height / _design.height;
    return Vec2(vp.origin.x + point.x * vp.size.width / _design.width, getFrameSize().height - fromBottom);
}

bool View::showsDesignArea(const Vec2& pixel) const {
    Rect vp = getViewportRect();
    // The viewport's upper edge, turned into a distance from the top of the window to compare with
    // pixel.y.
    float top = getFrameSize().height - vp.getMaxY();
    // Half-open: the pixel column or row just past the area is already a bar.
    return pixel.x >= vp.origin.x && pixel.x < vp.getMaxX() && pixel.y >= top &&
           pixel.y < top + vp.size.height;
}

}  // namespace engine
