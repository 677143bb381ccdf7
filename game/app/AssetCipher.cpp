/*
 * Runs a TEA block cipher of 16 cycles in place over a buffer, eight bytes at a time, with a
 * 128-bit key. Once installed, the read hook passes asset bytes through decipher, which is the
 * exact inverse of encipher under the same key.
 */
#include "game/app/AssetCipher.h"

#include "engine/io/FileUtils.h"

#ifndef BERRYTREK_ASSET_KEY
#error "BERRYTREK_ASSET_KEY (four 32-bit words) must come from the build"
#endif

namespace asset_cipher {

namespace {
constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 16;
// Unsigned 32-bit arithmetic drops the leading 9 of 0x9E3779B90. This is the sum encipher ends on,
// so decipher can count back from it to 0.
constexpr uint32_t kDecipherStart = kDelta * kCycles;  // 0xE3779B90

// Builds the word byte by byte, low byte first, so neither the machine's byte order nor the
// buffer's alignment matters.
uint32_t load(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void store(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
}  // namespace

const Key& builtInKey() {
    static const Key key{BERRYTREK_ASSET_KEY};
    return key;
}

void decipher(uint8_t* data, size_t length, const Key& k) {
    if (!data) return;
    // A tail shorter than eight bytes stays as it is: of 20 bytes, blocks 0 and 8 change and the
    // last four do not.
    for (size_t at = 0; at + 8 <= length; at += 8) {
        uint32_t y = load(data + at), z = load(data + at + 4);
        uint32_t sum = kDecipherStart;
        for (int i = 0; i < kCycles; ++i) {
            // Encipher changes z last, using the new y, so z must be undone before y.
            z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
            y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
            sum -= kDelta;
        }
        store(data + at, y);
        store(data + at + 4, z);
    }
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
