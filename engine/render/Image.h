#pragma once
// Decoded pictures: RGBA8, rows top to bottom, alpha premultiplied.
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

// PNG or JPEG bytes (anything stb_image reads). Returns false, with a log line
// naming `nameForLog`, when the bytes are not a picture.
bool decodeImage(const uint8_t* data, size_t length, Image& out, const std::string& nameForLog);
// Multiplies colour by alpha in place.
void premultiplyAlpha(Image& image);

}  // namespace engine
