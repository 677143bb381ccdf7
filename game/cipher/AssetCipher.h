#pragma once
// Packaged assets are stored TEA-enciphered (16 cycles) in 8-byte blocks of
// two little-endian words; a tail of 1..7 bytes stays plain, so a file
// shorter than 8 bytes is stored as is. The key is a build setting
// (BERRYTREK_ASSET_KEY), the same for the packing tool and the game.
#include <array>
#include <cstddef>
#include <cstdint>

namespace asset_cipher {

using Key = std::array<uint32_t, 4>;

// The key this build was made with.
const Key& builtInKey();

// In place; a null buffer is ignored.
void decipher(uint8_t* data, size_t length, const Key& key = builtInKey());
void encipher(uint8_t* data, size_t length, const Key& key = builtInKey());

// Makes every packaged-asset read decipher its bytes once read whole.
void installAssetDecipher();

}  // namespace asset_cipher
