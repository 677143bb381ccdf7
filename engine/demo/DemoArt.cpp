/*
 * Paints pictures pixel by pixel into RGBA buffers that start out transparent. Shapes come from a
 * signed distance that is turned into coverage and shading, glows and stripes from direct
 * formulas, and digits from text that is laid out and rasterised one at a time, then copied into a
 * strip of cells. Shapes and glows store their colour already multiplied by alpha.
 */
#include "engine/demo/DemoArt.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Font.h"
#include "engine/scene/TextLayout.h"
#include "engine/scene/TextRaster.h"

namespace engine::demo {

namespace {

// Signed distance (pixels, negative inside) of point p to the shape centred in a size x size square.
float distanceTo(Shape shape, float x, float y, float size) {
    // The inset leaves room for the soft edge: at size 64, r is 30.5 of the 32 pixels to the
    // border.
    float r = size / 2 - 1.5f;
    float dx = x - size / 2, dy = y - size / 2;
    switch (shape) {
        case Shape::DISC:
            return std::sqrt(dx * dx + dy * dy) - r;
        case Shape::ROUNDED_SQUARE: {
            float corner = r * 0.35f;
            // Measures to an inner square, then subtracts the corner radius to round it. Along a
            // straight side one of the two terms is 0; within the inner square both are, so the
            // result there is a flat -corner.
            float qx = std::max(std::abs(dx) - (r - corner), 0.f),
                  qy = std::max(std::abs(dy) - (r - corner), 0.f);
            return std::sqrt(qx * qx + qy * qy) - corner;
        }
        case Shape::DIAMOND:
            // Crossing a slanted edge changes |dx| + |dy| by the square root of 2 per pixel, so
            // the factor brings the result back to pixels.
            return (std::abs(dx) + std::abs(dy) - r) * 0.7071f;
        case Shape::STAR: {
            float angle = std::atan2(dy, dx), radius = std::sqrt(dx * dx + dy * dy);
            // The wave peaks five times per turn, moving the outline between r at the tips and r /
            // 2 in the notches; the phase points one tip straight at row 0. The distance is taken
            // along the ray from the centre, so it is approximate near the slanted sides.
            float wave = 0.5f + 0.5f * std::cos(5 * angle + 1.5708f);
            return radius - r * (0.5f + 0.5f * wave);
        }
    }
    return 0;
}

void put(Image& img, int x, int y, float r, float g, float b, float a) {
    // Rows are packed without padding, four bytes per pixel. Nothing is checked here, so callers
    // must keep x and y inside the image.
    uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    // The clamp is needed because shading can push a channel above 1, which would not fit in a
    // byte.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    p[0] = byte(r);
    p[1] = byte(g);
    p[2] = byte(b);
    p[3] = byte(a);
}

Image blank(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    return img;
}

}  // namespace

Image shapePicture(Shape shape, int size, Color3B color) {
    Image img = blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = distanceTo(shape, x + 0.5f, y + 0.5f, float(size));
            // Spreads the edge over one pixel: d = -0.5 gives full coverage, 0 gives half and 0.5
            // gives none.
            float alpha = std::clamp(0.5f - d, 0.f, 1.f);
            if (alpha <= 0) continue;
            // Light from the top left; a darker rim.
            float hx = (x - size * 0.35f) / size, hy = (y - size * 0.3f) / size;
            // The factor is 1.15 at the highlight and falls with the squared distance from it;
            // pixels within 3 of the edge lose another 0.25.
            float light = 1.15f - 1.6f * (hx * hx + hy * hy) - (d > -3 ? 0.25f : 0);
            float r = color.r / 255.f * light, g = color.g / 255.f * light, b = color.b / 255.f * light;
            put(img, x, y, r * alpha, g * alpha, b * alpha, alpha);
        }
    return img;
}

Image glowPicture(int size) {
    Image img = blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1..1, so the glow reaches zero at the middle of each side and
            // the corners stay clear.
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            // Squaring makes the fade fall off faster: halfway out, 0.5 becomes 0.25.
            a *= a;
            put(img, x, y, a, a, a, a);
        }
    return img;
}

Image stripesPicture(int size, Color3B a, Color3B b, int period) {
    Image img = blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixels with equal x + y share a band, which makes the stripes diagonal. With period
            // 16, sums 0 to 7 take b and 8 to 15 take a; max() prevents a division by zero for
            // periods below 2.
            const Color3B& c = ((x + y) / std::max(1, period / 2)) % 2 ? a : b;
            put(img, x, y, c.r / 255.f, c.g / 255.f, c.b / 255.f, 1);
        }
    return img;
}

Image digitsCharMap(const std::string& fontFile, int cellWidth, int cellHeight, Color4B color) {
    Image map = blank(cellWidth * 10, cellHeight);
    std::shared_ptr<Font> font = Font::load(fontFile);
    // Without a font the map stays transparent but keeps its full size, so the cell positions
    // still hold.
    if (!font) return map;
    float size = cellHeight * 0.9f;
    FontMetrics metrics(*font, size);
    TextEffects fx;
    fx.fill = color;
    fx.outlineSize = 2;
    fx.outline = Color4B(40, 20, 10, 255);
    for (int digit = 0; digit < 10; ++digit) {
        TextBox box;
        box.dimensions = Size(float(cellWidth), float(cellHeight));
        box.hAlign = TextHAlignment::CENTER;
        box.vAlign = TextVAlignment::CENTER;
        TextLayout layout = layoutText(std::u32string(1, char32_t(U'0' + digit)), metrics, box);
        TextPicture pic = rasteriseText(layout, *font, size, fx);
        // Copy the box part of the picture into the digit's cell.
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x) {
                // Skipping the padding lines the text box up with the cell; whatever falls outside
                // the box is cut off and cannot spill into the next digit.
                int sx = x + pic.padLeft, sy = y + pic.padTop;
                if (sx >= pic.image.width || sy >= pic.image.height) continue;
                const uint8_t* src = &pic.image.rgba[(static_cast<size_t>(sy) * pic.image.width + sx) * 4];
                // Digit d starts at column d * cellWidth, so with cells 20 wide the 3 begins at
                // column 60.
                std::copy(src, src + 4,
                          &map.rgba[(static_cast<size_t>(y) * map.width + digit * cellWidth + x) * 4]);
            }
    }
    return map;
}

}  // namespace engine::demo
