// The AVX2 path, eight blocks a vector. Only this source is built with -mavx2
// (the rest keeps the baseline); decipher() calls it only when the processor
// says it has AVX2.
#include "game/cipher/AssetCipherSimd.h"

#if BERRYTREK_CIPHER_AVX2
#ifndef __AVX2__
#error "AssetCipherAvx2.cpp must be built with -mavx2"
#endif
#include <immintrin.h>

namespace {

struct Avx2 {
    using V = __m256i;
    static constexpr size_t kBlocks = 8;
    // Blocks 0,1,4,5 | 2,3,6,7 in the lanes; store puts them back in order.
    static void load(const uint8_t* p, V& y, V& z) {
        __m256 a = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
        __m256 b = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
        y = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        z = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    static void store(uint8_t* p, V y, V z) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_unpacklo_epi32(y, z));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), _mm256_unpackhi_epi32(y, z));
    }
    static V splat(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static V add(V a, V b) { return _mm256_add_epi32(a, b); }
    static V sub(V a, V b) { return _mm256_sub_epi32(a, b); }
    static V xor_(V a, V b) { return _mm256_xor_si256(a, b); }
    static V shl4(V a) { return _mm256_slli_epi32(a, 4); }
    static V shr5(V a) { return _mm256_srli_epi32(a, 5); }
};

#include "game/cipher/AssetCipherLanes.h"

}  // namespace

size_t asset_cipher::lanes::decipherAvx2(uint8_t* data, size_t length, const uint32_t* key) {
    return decipherLanes<Avx2>(data, length, key);
}
#endif
