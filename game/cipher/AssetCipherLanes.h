#pragma once
// TEA decipher over many 8-byte blocks at once, written once for every vector
// unit. A path's source defines a lane type L with:
//   kBlocks              blocks per vector
//   V                    a vector of kBlocks 32-bit lanes
//   load(p, y, z)        deinterleaves kBlocks blocks: first words to y, second to z
//   store(p, y, z)       the reverse
//   splat, add, sub, xor_, shl4, shr5
// and includes this inside its anonymous namespace, so nothing here links
// across sources built with different instruction sets.
//
// Each block's 32 half-rounds form one serial chain; kGroups vectors in
// flight keep the units busy while one chain waits on its last step (8 measured
// fastest here, for SSE2 and AVX2 alike).

using asset_cipher::lanes::kCycles;
using asset_cipher::lanes::kDelta;
constexpr int kGroups = 8;

// Deciphers whole steps of G * L::kBlocks blocks; returns the bytes done.
template <class L, int G>
size_t decipherGroups(uint8_t* data, size_t length, const uint32_t* key) {
    using V = typename L::V;
    constexpr size_t kStep = size_t(G) * L::kBlocks * 8;
    const V k0 = L::splat(key[0]), k1 = L::splat(key[1]), k2 = L::splat(key[2]), k3 = L::splat(key[3]);
    size_t at = 0;
    for (; at + kStep <= length; at += kStep) {
        V y[G], z[G];
        for (int g = 0; g < G; ++g)
            L::load(data + at + size_t(g) * L::kBlocks * 8, y[g], z[g]);
        uint32_t sum = kDelta * kCycles;
#pragma GCC unroll 16
        for (int i = 0; i < kCycles; ++i) {
            const V s = L::splat(sum);
            for (int g = 0; g < G; ++g)
                z[g] = L::sub(z[g], L::xor_(L::xor_(L::add(L::shl4(y[g]), k2), L::add(y[g], s)),
                                            L::add(L::shr5(y[g]), k3)));
            for (int g = 0; g < G; ++g)
                y[g] = L::sub(y[g], L::xor_(L::xor_(L::add(L::shl4(z[g]), k0), L::add(z[g], s)),
                                            L::add(L::shr5(z[g]), k1)));
            sum -= kDelta;
        }
        for (int g = 0; g < G; ++g)
            L::store(data + at + size_t(g) * L::kBlocks * 8, y[g], z[g]);
    }
    return at;
}

// Full groups, then single vectors; the caller's plain loop takes the last few blocks.
template <class L>
size_t decipherLanes(uint8_t* data, size_t length, const uint32_t* key) {
    size_t done = decipherGroups<L, kGroups>(data, length, key);
    return done + decipherGroups<L, 1>(data + done, length - done, key);
}
