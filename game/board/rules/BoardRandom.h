#pragma once
// The board's random source: the 48-bit generator of lrand48 (31-bit draws), which the
// rules take modulo small ranges. A value, so a board and its copies replay alike.
#include <cstdint>

namespace board {

class BoardRandom {
public:
    BoardRandom() = default;
    explicit BoardRandom(long seed) { reseed(seed); }
    // srand48: the seed's low 32 bits high, 0x330E low; it draws from its own state again.
    void reseed(long seed) {
        _state = (uint64_t(uint32_t(seed)) << 16) | 0x330Eu;
        _external = nullptr;
    }
    // Draws from `draw` instead (null: its own state again): the game's process-wide source.
    void drawFrom(long (*draw)()) { _external = draw; }
    long next() {
        if (_external) return _external();
        _state = (_state * 0x5DEECE66DULL + 0xB) & ((uint64_t(1) << 48) - 1);
        return static_cast<long>(_state >> 17);
    }

private:
    uint64_t _state = 0x330E;  // seed 0
    long (*_external)() = nullptr;
};

}  // namespace board
