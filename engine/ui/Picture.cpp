/*
 * Loads pictures through the shared texture cache and turns them into quads, either one stretched
 * quad or up to nine for a nine-patch. For the latter, splitAxis works out the borders of each
 * axis separately and drawNinePatch combines the two results into a grid. All drawing uses
 * premultiplied blending, so callers pass colours already multiplied by their alpha.
 */
#include "engine/ui/Picture.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine::ui {

void Picture::load(const std::string& file) {
    // The name is kept even if no texture results, so it can still be read back or copied.
    _file = file;
    _texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
}

AffineTransform translated(const AffineTransform& t, float x, float y) {
    // Multiplying on the right applies the offset in local units, before the rotation and scale of
    // t.
    return t * AffineTransform{1, 0, 0, 1, x, y};
}

void drawStretched(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
                   const Size& size, const Color4B& color) {
    if (!texture || color.a == 0) return;
    renderer.drawTexturedRect(texture, BlendFunc::premultiplied(), transform, size, color);
}

namespace {
// Splits one axis into three spans: destination edges and the matching
// fractions of the picture (0 at the start of the axis, 1 at its end).
struct Axis {
    float dest[4];
    float frac[4];
};

Axis splitAxis(float length, float picture, float before, float after) {
    // Clamping the first border to the picture keeps the upper limit for the second from going
    // below zero.
    before = std::clamp(before, 0.f, picture);
    after = std::clamp(after, 0.f, picture - before);
    float borders = before + after;
    // For length 30, picture 100 and borders 20 and 40, shrink is 30 / 60 = 0.5. The edges become
    // 0, 10, 10, 30 and the fractions 0, 0.2, 0.6, 1: borders are squeezed whole, and the middle
    // vanishes.
    float shrink = borders > length && borders > 0 ? length / borders : 1.f;
    Axis a;
    a.dest[0] = 0;
    a.dest[1] = before * shrink;
    a.dest[2] = length - after * shrink;
    a.dest[3] = length;
    a.frac[0] = 0;
    a.frac[1] = picture > 0 ? before / picture : 0;
    a.frac[2] = picture > 0 ? (picture - after) / picture : 1;
    a.frac[3] = 1;
    return a;
}
}  // namespace

void drawNinePatch(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
                   const Size& size, const CapInsets& insets, const Color4B& color) {
    if (!texture || color.a == 0) return;
    Size pic = texture->getContentSize();
    // x runs left to right; y runs bottom to top, so the bottom border comes first.
    Axis x = splitAxis(size.width, pic.width, insets.left, insets.right);
    Axis y = splitAxis(size.height, pic.height, insets.bottom, insets.top);
    // The texture may be a region of a larger page, so fractions are scaled to its own u and v
    // range.
    float du = texture->u1() - texture->u0(), dv = texture->v1() - texture->v0();
    for (int row = 0; row < 3; ++row) {
        float h = y.dest[row + 1] - y.dest[row];
        // Empty spans are skipped. With zero insets only the middle row and column remain, giving
        // a single quad.
        if (h <= 0) continue;
        // Page v grows downwards: the bottom of the picture is v1.
        float vBottom = texture->v1() - y.frac[row] * dv, vTop = texture->v1() - y.frac[row + 1] * dv;
        for (int col = 0; col < 3; ++col) {
            float w = x.dest[col + 1] - x.dest[col];
            if (w <= 0) continue;
            float uLeft = texture->u0() + x.frac[col] * du, uRight = texture->u0() + x.frac[col + 1] * du;
            renderer.drawTexturedRect(texture, BlendFunc::premultiplied(),
                                      translated(transform, x.dest[col], y.dest[row]), Size(w, h), color,
                                      uLeft, vTop, uRight, vBottom);
        }
    }
}

void drawPicture(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
                 const Size& size, const Color4B& color, bool scale9, const CapInsets& insets) {
    if (scale9)
        drawNinePatch(renderer, texture, transform, size, insets, color);
    else
        drawStretched(renderer, texture, transform, size, color);
}

}  // namespace engine::ui
