/*
 * Checks that a frame's size and pixels agree, then writes an opaque copy as a PNG and logs the
 * outcome.
 */
#include "engine/render/Screenshot.h"

#include "engine/base/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

bool writeFramePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The cast makes the product a size_t, not an int. A longer buffer passes, and the copy below
    // takes just the bytes the frame needs.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        log("screenshot: no frame to write to %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> opaque(rgba.begin(), rgba.begin() + static_cast<size_t>(width) * height * 4);
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        log("screenshot: cannot write %s", path.c_str());
        return false;
    }
    log("screenshot: wrote %s (%dx%d)", path.c_str(), width, height);
    return true;
}

}  // namespace engine
