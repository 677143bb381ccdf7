#pragma once
// Writes a frame read back from the renderer as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA8 rows top to bottom; the alpha channel is written opaque (a window has
// no see-through pixels). False, with a log line, when the file cannot be written.
bool writeFramePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
