/*
 * Deciphers and enciphers buffers in place, one 8-byte block independent of the next. decipher
 * goes through decipherWith, where a vector path first does as many whole groups as fit and
 * returns its byte count, and the plain loop carries on from that offset. A path that cannot run
 * returns 0, so the plain loop then does the whole buffer with the same result. Enciphering has
 * the plain form only.
 */
#include "game/cipher/AssetCipher.h"

#include "engine/io/FileUtils.h"
#include "game/cipher/AssetCipherPaths.h"
#include "game/cipher/AssetCipherSimd.h"

#ifndef BERRYTREK_ASSET_KEY
#error "BERRYTREK_ASSET_KEY (four 32-bit words) must come from the build"
#endif

namespace asset_cipher {

namespace {
using lanes::kCycles;
using lanes::kDelta;
// The product wraps at 32 bits, dropping the leading 9 of 0x9E3779B90. It equals the sum encipher
// ends on, so deciphering can count down from it to 0.
constexpr uint32_t kDecipherStart = kDelta * kCycles;  // 0xE3779B90

// Built byte by byte, so neither alignment nor the processor's byte order matters: bytes 01 02 03
// 04 give 0x04030201.
uint32_t load(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void store(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Blocks from `at` on, one at a time: the reference every path must match.
void decipherPlain(uint8_t* data, size_t at, size_t length, const Key& k) {
    // Stops before a partial block: with length 21 it does offsets 0 and 8 and leaves the last 5
    // bytes as they are.
    for (; at + 8 <= length; at += 8) {
        uint32_t y = load(data + at), z = load(data + at + 4);
        uint32_t sum = kDecipherStart;
        for (int i = 0; i < kCycles; ++i) {
            // Undoes encipher's round backwards: z changed last there, so it is restored first,
            // from the same y and sum.
            z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
            y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
            sum -= kDelta;
        }
        store(data + at, y);
        store(data + at + 4, z);
    }
}

bool cpuHasAvx2() {
#if BERRYTREK_CIPHER_AVX2
    // Safe even when the first read happens before main.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// Bytes the vector path did, from the start.
// Without a vector path (the browser build) nothing here reads the data.
size_t decipherLanes(Path path, [[maybe_unused]] uint8_t* data, [[maybe_unused]] size_t length,
                     [[maybe_unused]] const Key& k) {
    switch (path) {
#if BERRYTREK_CIPHER_SSE2
        case Path::Sse2:
            return lanes::decipherSse2(data, length, k.data());
#endif
#if BERRYTREK_CIPHER_AVX2
        case Path::Avx2:
            // Asked again here because decipherWith may be given Avx2 on a processor without it.
            return cpuHasAvx2() ? lanes::decipherAvx2(data, length, k.data()) : 0;
#endif
#if BERRYTREK_CIPHER_NEON
        case Path::Neon:
            return lanes::decipherNeon(data, length, k.data());
#endif
        default:
            return 0;
    }
}
}  // namespace

const char* pathName(Path path) {
    switch (path) {
        case Path::Plain:
            return "plain";
        case Path::Sse2:
            return "sse2";
        case Path::Avx2:
            return "avx2";
        case Path::Neon:
            return "neon";
    }
    return "?";
}

std::vector<Path> availablePaths() {
    // The order counts: fastestPath takes the last entry, and Plain keeps the list from being
    // empty.
    std::vector<Path> paths{Path::Plain};
    if (BERRYTREK_CIPHER_SSE2) paths.push_back(Path::Sse2);
    if (BERRYTREK_CIPHER_AVX2 && cpuHasAvx2()) paths.push_back(Path::Avx2);
    if (BERRYTREK_CIPHER_NEON) paths.push_back(Path::Neon);
    return paths;
}

Path fastestPath() {
    static const Path fastest = availablePaths().back();
    return fastest;
}

void decipherWith(Path path, uint8_t* data, size_t length, const Key& k) {
    if (!data) return;
    // With Sse2 and 300 bytes, the vector path does 256 and then 32, the plain loop does one block
    // at 288, and 4 bytes stay.
    decipherPlain(data, decipherLanes(path, data, length, k), length, k);
}

void decipher(uint8_t* data, size_t length, const Key& k) {
    decipherWith(fastestPath(), data, length, k);
}

const Key& builtInKey() {
    static const Key key{BERRYTREK_ASSET_KEY};
    return key;
}

void encipher(uint8_t* data, size_t length, const Key& k) {
    if (!data) return;
    for (size_t at = 0; at + 8 <= length; at += 8) {
        uint32_t y = load(data + at), z = load(data + at + 4);
        uint32_t sum = 0;
        for (int i = 0; i < kCycles; ++i) {
            sum += kDelta;
            y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
            z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
        }
        store(data + at, y);
        store(data + at + 4, z);
    }
}

void installAssetDecipher() {
    engine::FileUtils::getInstance()->setAssetReadHook(
        [](uint8_t* data, size_t length) { decipher(data, length); });
}

}  // namespace asset_cipher
