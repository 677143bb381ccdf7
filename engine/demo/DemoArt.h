#pragma once
// Pictures the engine demo draws for itself, so it needs no game art.
#include <string>

#include "engine/base/Types.h"
#include "engine/render/Image.h"

namespace engine::demo {

enum class Shape { DISC, ROUNDED_SQUARE, DIAMOND, STAR };

// A shaded shape of `size` pixels in `color`, with a soft highlight.
Image shapePicture(Shape shape, int size, Color3B color);
// A soft white glow fading to nothing at the rim, for particles.
Image glowPicture(int size);
// Diagonal stripes of two colours, for content behind a clip.
Image stripesPicture(int size, Color3B a, Color3B b, int period);
// Digits 0-9 in cells of cellWidth x cellHeight, rendered with a font file:
// a char map for a number-atlas label starting at '0'.
Image digitsCharMap(const std::string& fontFile, int cellWidth, int cellHeight, Color4B color);

}  // namespace engine::demo
