// The NEON path (ARM), four blocks a vector; vld2q splits the words itself.
#include "game/cipher/AssetCipherSimd.h"

#if BERRYTREK_CIPHER_NEON
#include <arm_neon.h>

namespace {

struct Neon {
    using V = uint32x4_t;
    static constexpr size_t kBlocks = 4;
    static void load(const uint8_t* p, V& y, V& z) {
        // Eight words w0..w7 come apart as y = w0 w2 w4 w6 and z = w1 w3 w5 w7, so lane n of both
        // belongs to block n.
        uint32x4x2_t words = vld2q_u32(reinterpret_cast<const uint32_t*>(p));
        y = words.val[0];
        z = words.val[1];
    }
    static void store(uint8_t* p, V y, V z) {
        // vst2q weaves the pairs together again, so no separate shuffle is needed.
        const uint32x4x2_t words{{y, z}};
        vst2q_u32(reinterpret_cast<uint32_t*>(p), words);
    }
    static V splat(uint32_t v) { return vdupq_n_u32(v); }
    static V add(V a, V b) { return vaddq_u32(a, b); }
    static V sub(V a, V b) { return vsubq_u32(a, b); }
    static V xor_(V a, V b) { return veorq_u32(a, b); }
    static V shl4(V a) { return vshlq_n_u32(a, 4); }
    static V shr5(V a) { return vshrq_n_u32(a, 5); }
};

#include "game/cipher/AssetCipherLanes.h"

}  // namespace

size_t asset_cipher::lanes::decipherNeon(uint8_t* data, size_t length, const uint32_t* key) {
    // Works in steps of 256 bytes, then 32; up to 31 bytes are left to the caller.
    return decipherLanes<Neon>(data, length, key);
}
#endif
