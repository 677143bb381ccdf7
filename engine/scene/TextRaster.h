#pragma once
// Draws laid-out text into a picture: the fill, an optional outline around
// the glyphs and an optional hard shadow, composed in premultiplied alpha.
#include "engine/base/Types.h"
#include "engine/render/Image.h"
#include "engine/scene/Font.h"
#include "engine/scene/TextLayout.h"

namespace engine {

struct TextEffects {
    Color4B fill{255, 255, 255, 255};
    int outlineSize = 0;  // pixels; 0 = none
    Color4B outline{0, 0, 0, 255};
    bool shadow = false;
    Vec2 shadowOffset{2, -2};  // design units, y up
    Color4B shadowColor{0, 0, 0, 128};
};

struct TextPicture {
    Image image;
    // Pixels the picture reaches beyond the text box on each side (outline, shadow).
    int padLeft = 0, padTop = 0, padRight = 0, padBottom = 0;
};

TextPicture rasteriseText(const TextLayout& layout, const Font& font, float size, const TextEffects& effects);

// Grows coverage (rows of `width`) by `radius` pixels: the largest coverage within a disc.
std::vector<uint8_t> dilateCoverage(const std::vector<uint8_t>& coverage, int width, int height, int radius);

}  // namespace engine
