#pragma once
// A small reader for the TIFF pictures that particle editors embed: first
// image only, uncompressed, 8 bits per sample, chunky RGB/RGBA or grey, in
// strips, either byte order. Anything else is refused with a log line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// True when the bytes start with a TIFF header ("II*\0" or "MM\0*").
bool isTiff(const uint8_t* data, size_t length);
// Decodes into RGBA8 with premultiplied alpha, rows top to bottom.
bool decodeTiff(const uint8_t* data, size_t length, Image& out, const std::string& nameForLog);

}  // namespace engine
