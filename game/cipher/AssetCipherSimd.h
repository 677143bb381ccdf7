#pragma once
// The vector paths of the decipher, one source each (see AssetCipherLanes.h).
// Each does whole groups of blocks and returns the bytes it did; the plain
// loop finishes the rest. The key comes as four words so these sources need
// no library header that could link across instruction sets.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#define BERRYTREK_CIPHER_SSE2 1
#else
#define BERRYTREK_CIPHER_SSE2 0
#endif

// Set by the build on x86, which compiles AssetCipherAvx2.cpp with -mavx2.
#ifndef BERRYTREK_CIPHER_AVX2
#define BERRYTREK_CIPHER_AVX2 0
#endif

#if defined(__ARM_NEON) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define BERRYTREK_CIPHER_NEON 1
#else
#define BERRYTREK_CIPHER_NEON 0
#endif

namespace asset_cipher::lanes {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 16;

size_t decipherSse2(uint8_t* data, size_t length, const uint32_t* key);
size_t decipherAvx2(uint8_t* data, size_t length, const uint32_t* key);
size_t decipherNeon(uint8_t* data, size_t length, const uint32_t* key);

}  // namespace asset_cipher::lanes
