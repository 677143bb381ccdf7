#pragma once
// The TIFF pictures that particle editors embed, read with libtiff: the first
// picture of the file, in any layout libtiff turns into RGBA (strips or tiles,
// uncompressed or compressed, grey, RGB or palette). Rotated pictures and
// anything broken or over the limits are refused with a log line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// True when the bytes start with a TIFF header ("II*\0" or "MM\0*").
bool isTiff(const uint8_t* data, size_t length);
// Decodes into RGBA8 with premultiplied alpha, rows top to bottom.
bool decodeTiff(const uint8_t* data, size_t length, Image& out, const std::string& nameForLog,
                const ImageLimits& limits = {});

}  // namespace engine
