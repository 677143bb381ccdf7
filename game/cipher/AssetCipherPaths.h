#pragma once
// The ways this build can decipher, so tests and the benchmark can run each
// one: the plain loop, and several blocks at once where the processor has
// vector units. All give the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/cipher/AssetCipher.h"

namespace asset_cipher {

enum class Path { Plain, Sse2, Avx2, Neon };

const char* pathName(Path path);
// The paths this build and this processor can run, plain first.
std::vector<Path> availablePaths();
// What decipher() uses: the widest available path.
Path fastestPath();
// Deciphers through one path; a path not available here runs the plain loop.
void decipherWith(Path path, uint8_t* data, size_t length, const Key& key = builtInKey());

}  // namespace asset_cipher
