#pragma once
// Two random sources, both seedable so a run can be replayed:
// the process generator with lrand48 semantics (48-bit LCG, 31-bit draws)
// that the game takes modulo small ranges, and a uniform engine for floats.
#include <cstdint>
#include <random>

namespace engine {

class ProcessRandom {
public:
    // srand48: high 32 bits of the state from the seed, low 16 bits 0x330E.
    static void seed(long seedValue);
    // lrand48: a non-negative value in [0, 2^31).
    static long next();
    // Stable seeding for replays: while set, seed() ignores its argument.
    static void lockSeed(long seedValue);
    static void unlockSeed();
    static bool seedLocked() { return _locked; }
    // Draws since the generator was last seeded: what a replay must skip to reach a draw.
    static long drawsSinceSeed() { return _draws; }

private:
    static uint64_t _state;
    static bool _locked;
    static long _draws;
};

class RandomEngine {
public:
    static RandomEngine& getInstance();
    void seed(uint32_t s) { _engine.seed(s); }
    uint32_t next32() { return static_cast<uint32_t>(_engine()); }
    // Uniform in [0, 1).
    float rand_0_1();
    // Uniform in [-1, 1).
    float rand_minus1_1() { return rand_0_1() * 2.f - 1.f; }
    // Uniform integer in [lo, hi], both included.
    int randomInt(int lo, int hi);
    std::mt19937& engine() { return _engine; }

private:
    std::mt19937 _engine{5489u};
};

}  // namespace engine
