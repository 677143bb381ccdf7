/*
 * Checks two random generators, the process-wide one and the RandomEngine singleton, for replay
 * from a seed, and Value for its loose conversions. The generators keep their state between tests,
 * so the tests seed before they draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Random.h"
#include "engine/base/Value.h"

using namespace engine;

TEST(Random, ProcessGeneratorMatchesLrand48) {
    for (long seed : {0L, 1L, 42L, 1700000000L, -5L}) {
        // Both are seeded alike and compared draw by draw, so a failure names the first one that
        // differs. The negative seed covers sign handling.
        srand48(seed);
        ProcessRandom::seed(seed);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(ProcessRandom::next(), lrand48()) << "seed " << seed << " draw " << i;
    }
}

TEST(Random, LockedSeedIgnoresLaterSeeding) {
    ProcessRandom::lockSeed(7);
    long first = ProcessRandom::next();
    ProcessRandom::seed(12345);  // e.g. a level seeding with the time
    // Without unlocking first, the seeding on the next line would be ignored too, and the draw
    // after it would be the second of the sequence.
    ProcessRandom::unlockSeed();
    ProcessRandom::seed(7);
    EXPECT_EQ(ProcessRandom::next(), first);
}

TEST(Random, DrawsAreCountedFromTheSeedThatTookEffect) {
    ProcessRandom::lockSeed(7);
    ProcessRandom::next();
    ProcessRandom::seed(12345);  // ignored: the count goes on from the locked seed
    ProcessRandom::next();
    EXPECT_EQ(ProcessRandom::drawsSinceSeed(), 2);
    ProcessRandom::unlockSeed();
    ProcessRandom::seed(3);
    EXPECT_EQ(ProcessRandom::drawsSinceSeed(), 0);
}

TEST(Random, UniformEngineStaysInRangeAndReplays) {
    RandomEngine& r = RandomEngine::getInstance();
    r.seed(99);
    // The first draw after seeding, compared again once the loop has moved the engine far along.
    float a = r.rand_0_1();
    for (int i = 0; i < 10000; ++i) {
        float f = r.rand_0_1();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
        // Both ends can come up here, while rand_0_1 leaves out 1.
        int n = r.randomInt(2, 4);
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 4);
    }
    r.seed(99);
    EXPECT_EQ(r.rand_0_1(), a);
}

TEST(Value, LooseConversions) {
    EXPECT_EQ(Value("12").asInt(), 12);
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_TRUE(Value(1).asBool());
    EXPECT_EQ(Value(2.5).asString(), "2.5");
    EXPECT_EQ(Value().asInt(), 0);
    // Asking for the wrong kind gives an empty map.
    EXPECT_TRUE(Value(3).asValueMap().empty());
    ValueMap m{{"k", Value(ValueVector{Value(1), Value("x")})}};
    EXPECT_EQ(Value(m).asValueMap().at("k").asValueVector()[1].asString(), "x");
}
