/*
 * Merges the glyph bitmaps of a laid-out text into one coverage canvas, then colours that canvas
 * pixel by pixel, from the bottom up: shadow, outline, fill. The outline is the same coverage
 * grown by a disc, and the shadow is the grown shape read at an offset, so a shadow is as wide as
 * the outline it belongs to. The canvas is padded beforehand to make room for both, and the pads
 * are returned so that a caller can line the picture up with the text box. The stored pixels stay
 * premultiplied.
 */
#include "engine/scene/TextRaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A single-channel canvas of coverage values.
struct Coverage {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
    Coverage(int w_, int h_) : w(w_), h(h_), a(static_cast<size_t>(w_) * h_, 0) {}
    uint8_t at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[size_t(y) * w + x]; }
};

void stamp(Coverage& canvas, const GlyphBitmap& g, int x0, int y0) {
    for (int y = 0; y < g.height; ++y) {
        int cy = y0 + y;
        if (cy < 0 || cy >= canvas.h) continue;
        for (int x = 0; x < g.width; ++x) {
            int cx = x0 + x;
            if (cx < 0 || cx >= canvas.w) continue;
            uint8_t& dst = canvas.a[size_t(cy) * canvas.w + cx];
            // Keeps the larger value instead of adding, so overlapping glyphs cannot wrap past
            // 255.
            dst = std::max(dst, g.coverage[size_t(y) * g.width + x]);
        }
    }
}

Coverage dilate(const Coverage& src, int radius) {
    Coverage out(src.w, src.h);
    out.a = dilateCoverage(src.a, src.w, src.h, radius);
    return out;
}

// `top` over `bottom`, both premultiplied, as floats 0..1.
void over(float* dst, const float* top) {
    float k = 1 - top[3];
    for (int c = 0; c < 4; ++c)
        dst[c] = top[c] + dst[c] * k;
}

void premul(const Color4B& c, float coverage, float* out) {
    // Colour alpha and coverage become one alpha that also scales the colour: white with alpha 128
    // at full coverage gives about 0.5 in all four channels.
    float a = c.a / 255.f * coverage;
    out[0] = c.r / 255.f * a;
    out[1] = c.g / 255.f * a;
    out[2] = c.b / 255.f * a;
    out[3] = a;
}

}  // namespace

std::vector<uint8_t> dilateCoverage(const std::vector<uint8_t>& coverage, int width, int height, int radius) {
    std::vector<uint8_t> out(coverage.size(), 0);
    auto at = [&](int x, int y) -> uint8_t {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : coverage[size_t(y) * width + x];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t best = 0;
            // The disc limit is r*r + r, a little more than r*r, which rounds out small discs:
            // radius 1 allows 2, so diagonal neighbours count; radius 2 allows 6, so (2,1) counts
            // and (2,2) does not.
            for (int dy = -radius; dy <= radius && best < 255; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius + radius)
                        best = std::max(best, at(x + dx, y + dy));
            out[size_t(y) * width + x] = best;
        }
    return out;
}

TextPicture rasteriseText(const TextLayout& layout, const Font& font, float size, const TextEffects& fx) {
    TextPicture pic;
    int outline = std::max(0, fx.outlineSize);
    int sx = fx.shadow ? static_cast<int>(std::lround(fx.shadowOffset.x)) : 0;
    int sy = fx.shadow ? static_cast<int>(std::lround(-fx.shadowOffset.y)) : 0;  // picture rows run down
    // Glyph ink may poke out of the box a little (italic overhangs, descenders of tight boxes).
    const int slack = static_cast<int>(std::ceil(size * 0.1f));
    // Only the side the shadow falls on grows. The default offset (2, -2) gives sx = 2 and sy = 2,
    // which widens the right and bottom pads.
    pic.padLeft = outline + slack + std::max(0, -sx);
    pic.padRight = outline + slack + std::max(0, sx);
    pic.padTop = outline + slack + std::max(0, -sy);
    pic.padBottom = outline + slack + std::max(0, sy);
    int w = static_cast<int>(std::ceil(layout.box.width)) + pic.padLeft + pic.padRight;
    int h = static_cast<int>(std::ceil(layout.box.height)) + pic.padTop + pic.padBottom;
    if (layout.glyphs.empty() || w <= 0 || h <= 0) return pic;

    Coverage fill(w, h);
    for (const PlacedGlyph& g : layout.glyphs) {
        float px = g.x + pic.padLeft;
        // The whole part places the bitmap and the fraction goes to the font: 12.75 is drawn at 12
        // with a shift of 0.75. Floor keeps the fraction positive for negative positions too.
        float whole = std::floor(px);
        GlyphBitmap bm = font.rasterise(g.cp, size, px - whole);
        if (bm.coverage.empty()) continue;
        stamp(fill, bm, static_cast<int>(whole) + bm.left,
              static_cast<int>(std::lround(g.y)) + pic.padTop + bm.top);
    }
    Coverage shape = outline > 0 ? dilate(fill, outline) : fill;

    pic.image.width = w;
    pic.image.height = h;
    pic.image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px[4] = {0, 0, 0, 0}, layer[4];
            if (fx.shadow) {
                // Reading at x - sx moves the shape right by sx; reads outside the canvas give 0.
                premul(fx.shadowColor, shape.at(x - sx, y - sy) / 255.f, layer);
                over(px, layer);
            }
            if (outline > 0) {
                premul(fx.outline, shape.at(x, y) / 255.f, layer);
                over(px, layer);
            }
            premul(fx.fill, fill.at(x, y) / 255.f, layer);
            over(px, layer);
            uint8_t* out = &pic.image.rgba[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<uint8_t>(std::lround(std::clamp(px[c], 0.f, 1.f) * 255));
        }
    return pic;
}

}  // namespace engine
