// libFuzzer target: any bytes through the TIFF reader that embedded particle pictures use.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/TiffReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    engine::Image image;
    if (engine::decodeTiff(data, size, image, "fuzz.tif")) {
        // A picture that decodes has exactly the pixels its size says.
        if (image.rgba.size() != size_t(image.width) * image.height * 4) __builtin_trap();
    }
    return 0;
}
