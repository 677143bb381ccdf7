// libFuzzer target: any bytes through the PNG and JPEG decoders (libpng,
// libjpeg-turbo) with the game's limits. Neither may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    engine::Image image;
    if (engine::decodeImage(data, size, image, "fuzz.pic")) {
        // A picture that decodes has exactly the pixels its size says, within the limits.
        if (image.rgba.size() != size_t(image.width) * image.height * 4) __builtin_trap();
        if (!engine::overImageLimits(image.width, image.height, {}).empty()) __builtin_trap();
    } else if (!image.rgba.empty()) {
        __builtin_trap();
    }
    return 0;
}
