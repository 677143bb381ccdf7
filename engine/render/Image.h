#pragma once
// Decoded pictures: RGBA8, rows top to bottom, alpha premultiplied.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width == 0 || height == 0; }
};

// What a picture file may ask for: a screen-sized picture is far inside these; a hostile
// header can claim gigabytes.
struct ImageLimits {
    uint32_t maxSide = 8192;                     // either side, in pixels
    uint64_t maxPixels = uint64_t(4096) * 4096;  // width x height
    size_t maxBytes = size_t(64) << 20;          // the decoded RGBA; also caps the decoder's own memory
};

// PNG or JPEG bytes (libpng, libjpeg-turbo). Returns false, with one log line
// naming `nameForLog`, when the bytes are no picture, a broken one or one over
// `limits`; `out` is then empty.
bool decodeImage(const uint8_t* data, size_t length, Image& out, const std::string& nameForLog,
                 const ImageLimits& limits = {});
// Empty when a width x height RGBA8 picture fits `limits`, else why not.
std::string overImageLimits(uint64_t width, uint64_t height, const ImageLimits& limits);
// Multiplies colour by alpha in place.
void premultiplyAlpha(Image& image);

}  // namespace engine
