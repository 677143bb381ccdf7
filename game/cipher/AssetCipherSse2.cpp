// The SSE2 path: x86-64's baseline, four blocks a vector.
#include "game/cipher/AssetCipherSimd.h"

#if BERRYTREK_CIPHER_SSE2
#include <emmintrin.h>

namespace {

struct Sse2 {
    using V = __m128i;
    static constexpr size_t kBlocks = 4;
    static void load(const uint8_t* p, V& y, V& z) {
        // The casts change no bits: they only give access to the float shuffle, which can pick
        // words from two registers.
        __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
        // With a = y0 z0 y1 z1 and b = y2 z2 y3 z3, words 0 and 2 of each give y0 y1 y2 y3; words
        // 1 and 3 give the z lanes.
        y = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        z = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    static void store(uint8_t* p, V y, V z) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi32(y, z));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi32(y, z));
    }
    static V splat(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static V add(V a, V b) { return _mm_add_epi32(a, b); }
    static V sub(V a, V b) { return _mm_sub_epi32(a, b); }
    static V xor_(V a, V b) { return _mm_xor_si128(a, b); }
    static V shl4(V a) { return _mm_slli_epi32(a, 4); }
    // A logical shift, filling with zeros as the plain loop's unsigned shift does; an arithmetic
    // one would spread the top bit.
    static V shr5(V a) { return _mm_srli_epi32(a, 5); }
};

#include "game/cipher/AssetCipherLanes.h"

}  // namespace

size_t asset_cipher::lanes::decipherSse2(uint8_t* data, size_t length, const uint32_t* key) {
    return decipherLanes<Sse2>(data, length, key);
}
#endif
