/*
 * Turns PNG or JPEG bytes into premultiplied RGBA while holding the size a file may claim within
 * limits. The format is told from the leading bytes, not the name, and the matching reader runs
 * with a sink. The reader calls back through that sink for pixel memory once it knows the
 * dimensions, so the limits are checked before the picture is allocated.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/base/Log.h"
#include "engine/render/PictureReaders.h"

namespace engine {

namespace {

// Most metadata a decoder may hold besides the picture (PNG text and colour profiles).
constexpr size_t kMaxPngChunk = size_t(8) << 20;

// The readers see only the PictureSink base; allocatePicture casts back to this type, so it must
// be installed only in an ImageSink.
struct ImageSink : PictureSink {
    Image* image;
    const ImageLimits* limits;
};

uint8_t* allocatePicture(PictureSink* base, uint32_t width, uint32_t height) {
    auto* sink = static_cast<ImageSink*>(base);
    std::string over = overImageLimits(width, height, *sink->limits);
    if (!over.empty()) {
        std::snprintf(sink->error, sizeof sink->error, "%s", over.c_str());
        return nullptr;
    }
    // The exception is turned into a null return here because the JPEG reader is C code, which an
    // exception must not pass through.
    try {
        sink->image->rgba.resize(size_t(width) * height * 4);
    } catch (const std::bad_alloc&) {
        std::snprintf(sink->error, sizeof sink->error, "out of memory for %ux%u", width, height);
        return nullptr;
    }
    sink->image->width = static_cast<int>(width);
    sink->image->height = static_cast<int>(height);
    return sink->image->rgba.data();
}

bool isPng(const uint8_t* data, size_t length) {
    return length >= 8 && !std::memcmp(data, "\x89PNG\r\n\x1a\n", 8);
}

bool isJpeg(const uint8_t* data, size_t length) {
    return length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

}  // namespace

std::string overImageLimits(uint64_t width, uint64_t height, const ImageLimits& limits) {
    char why[160] = "";
    if (width == 0 || height == 0) {
        std::snprintf(why, sizeof why, "%llux%llu has no pixels", (unsigned long long)width,
                      (unsigned long long)height);
    } else if (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels ||
               width * height > limits.maxBytes / 4) {
        std::snprintf(why, sizeof why,
                      "%llux%llu is over the picture limit (%u a side, %llu pixels, %zu bytes)",
                      (unsigned long long)width, (unsigned long long)height, limits.maxSide,
                      (unsigned long long)limits.maxPixels, limits.maxBytes);
    }
    return why;
}

bool decodeImage(const uint8_t* data, size_t length, Image& out, const std::string& nameForLog,
                 const ImageLimits& limits) {
    // Clearing the result first means that the early returns also leave it empty.
    out = Image{};
    if (!data || length == 0) {
        log("image: \"%s\" is empty", nameForLog.c_str());
        return false;
    }
    const bool png = isPng(data, length);
    if (!png && !isJpeg(data, length)) {
        log("image: \"%s\" is neither PNG nor JPEG", nameForLog.c_str());
        return false;
    }
    // Zeroing the sink matters for its error text: the JPEG reader writes the library's message
    // only if none is there yet.
    ImageSink sink{};
    sink.allocate = allocatePicture;
    sink.maxSide = limits.maxSide;
    sink.maxWorkingBytes = png ? std::min(kMaxPngChunk, limits.maxBytes) : limits.maxBytes;
    sink.image = &out;
    sink.limits = &limits;
    if (!(png ? readPngPicture : readJpegPicture)(data, length, &sink)) {
        log("image: cannot decode %s \"%s\": %s", png ? "PNG" : "JPEG", nameForLog.c_str(), sink.error);
        // A reader can fail after the pixels were allocated and partly filled, so the remains are
        // dropped.
        out = Image{};
        return false;
    }
    premultiplyAlpha(out);
    return true;
}

// This must run once per picture, as a second pass would darken translucent pixels again.
void premultiplyAlpha(Image& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        unsigned a = image.rgba[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to the nearest value: 201 at alpha 128 is 25728, and (25728 + 127) /
        // 255 gives 101, where plain division would give 100.
        for (int c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
    }
}

}  // namespace engine
