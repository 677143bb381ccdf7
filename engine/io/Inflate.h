#pragma once
// zlib and gzip streams (embedded particle textures, compressed map layers).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// True when the bytes start with the gzip magic 1F 8B.
bool isGzip(const uint8_t* data, size_t length);
// Inflates a zlib or gzip stream (told apart by its header) into `out`.
// Returns false on a broken or truncated stream, or when the output would
// exceed `maxOutput` (a guard against decompression bombs in bad assets).
bool inflateBytes(const uint8_t* data, size_t length, std::vector<uint8_t>& out,
                  size_t maxOutput = 64u << 20);

}  // namespace engine
