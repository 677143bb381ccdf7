/*
 * Implements a 48-bit congruential generator with a lockable seed, and range helpers over a
 * separate engine.
 */
#include "engine/base/Random.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;

uint64_t stateFromSeed(long s) {
    // Only the low 32 bits of the seed count: seed 1 gives state 0x1330E.
    return ((static_cast<uint64_t>(static_cast<uint32_t>(s)) << 16) | 0x330E) & kMask;
}
}  // namespace

uint64_t ProcessRandom::_state = stateFromSeed(0);
bool ProcessRandom::_locked = false;
long ProcessRandom::_draws = 0;

void ProcessRandom::seed(long seedValue) {
    if (_locked) return;
    _state = stateFromSeed(seedValue);
    _draws = 0;
}

long ProcessRandom::next() {
    _state = (kMultiplier * _state + kIncrement) & kMask;
    ++_draws;
    // Dropping 17 of 48 bits leaves the top 31.
    return static_cast<long>(_state >> 17);
}

void ProcessRandom::lockSeed(long seedValue) {
    // seed() returns early while locked, so the lock must come off first.
    _locked = false;
    seed(seedValue);
    _locked = true;
}

void ProcessRandom::unlockSeed() {
    _locked = false;
}

RandomEngine& RandomEngine::getInstance() {
    static RandomEngine instance;
    return instance;
}

float RandomEngine::rand_0_1() {
    // 24 bits keep the result strictly below 1 as a float.
    return static_cast<float>(next32() >> 8) / static_cast<float>(1u << 24);
}

int RandomEngine::randomInt(int lo, int hi) {
    // An empty or reversed range returns lo without advancing the engine.
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(_engine);
}

}  // namespace engine
