#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "engine/platform/FrameTimer.h"

using engine::FrameTimer;

namespace {
// Percentiles by nearest rank over known series of frame times (in ms), fed in shuffled order.
struct Series {
    const char* name;
    std::vector<double> ms;
    double p50, p99, max;
};

TEST(FrameTimer, PercentilesByNearestRank) {
    std::vector<double> hundred(100);
    std::iota(hundred.begin(), hundred.end(), 1.0);
    std::vector<double> spike(1000, 0.02);
    spike[500] = 5.0;  // one slow frame of a thousand moves the worst but not the 99th percentile
    std::vector<double> tenSlow(1000, 0.02);
    std::fill(tenSlow.begin(), tenSlow.begin() + 11, 0.7);  // 11 of 1000 over: the 99th percentile sees them
    const Series cases[] = {
        {"one frame", {3.0}, 3.0, 3.0, 3.0},      {"two frames", {1.0, 2.0}, 1.0, 2.0, 2.0},
        {"1..100", hundred, 50.0, 99.0, 100.0},   {"one spike", spike, 0.02, 0.02, 5.0},
        {"eleven slow", tenSlow, 0.02, 0.7, 0.7},
    };
    std::mt19937 shuffle(7);
    for (const Series& c : cases) {
        std::vector<double> ms = c.ms;
        std::shuffle(ms.begin(), ms.end(), shuffle);
        FrameTimer t;
        for (double v : ms)
            t.add(v / 1000, 0);
        FrameTimer::Summary s = t.summary();
        EXPECT_EQ(s.frames, c.ms.size()) << c.name;
        EXPECT_NEAR(s.cpuMsP50, c.p50, 1e-9) << c.name;
        EXPECT_NEAR(s.cpuMsP99, c.p99, 1e-9) << c.name;
        EXPECT_NEAR(s.cpuMsMax, c.max, 1e-9) << c.name;
    }
}

TEST(FrameTimer, DrawCallsAndResetStartANewSpan) {
    FrameTimer t;
    for (int calls : {15, 21, 15, 17})
        t.add(0.001, calls);
    FrameTimer::Summary s = t.summary();
    EXPECT_EQ(s.drawCallsMax, 21);
    EXPECT_DOUBLE_EQ(s.drawCallsMean, 17.0);
    t.reset();
    EXPECT_EQ(t.summary().frames, 0u);
    EXPECT_EQ(t.summary().drawCallsMax, 0);
    t.add(0.002, 3);
    s = t.summary();
    EXPECT_EQ(s.frames, 1u);
    EXPECT_EQ(s.drawCallsMax, 3);
    EXPECT_DOUBLE_EQ(s.cpuMsMax, 2.0);
}

// Past the sample limit the count, the worst frame and the draw calls stay exact and the
// percentiles come from a uniform sample of the whole run: slow frames that start only after
// the first kMaxSamples frames (a sixth of all) still show in p99, not in p50.
TEST(FrameTimer, LongRunsKeepABoundedSample) {
    FrameTimer t;
    const size_t n = FrameTimer::kMaxSamples * 3;
    for (size_t i = 0; i < n; ++i)
        t.add(i >= FrameTimer::kMaxSamples && i % 4 == 3 ? 0.002 : 0.0001, 10);
    t.add(0.009, 30);
    FrameTimer::Summary s = t.summary();
    EXPECT_EQ(s.frames, n + 1);
    EXPECT_DOUBLE_EQ(s.cpuMsMax, 9.0);
    EXPECT_EQ(s.drawCallsMax, 30);
    EXPECT_NEAR(s.drawCallsMean, 10.0, 1e-4);
    EXPECT_DOUBLE_EQ(s.cpuMsP50, 0.1);
    EXPECT_DOUBLE_EQ(s.cpuMsP99, 2.0);
}

TEST(FrameTimer, NoFramesGiveZeros) {
    FrameTimer::Summary s = FrameTimer().summary();
    EXPECT_EQ(
        s.json(),
        "{\"frames\":0,\"drawCallsMax\":0,\"drawCallsMean\":0.000,\"cpuMsP50\":0.0000,\"cpuMsP99\":0.0000,"
        "\"cpuMsMax\":0.0000}");
}

TEST(FrameTimer, JsonLineCarriesEveryFigure) {
    FrameTimer t;
    t.add(0.0005, 12);
    t.add(0.0015, 19);
    EXPECT_EQ(
        t.summary().json(),
        "{\"frames\":2,\"drawCallsMax\":19,\"drawCallsMean\":15.500,\"cpuMsP50\":0.5000,\"cpuMsP99\":1.5000,"
        "\"cpuMsMax\":1.5000}");
}
}  // namespace
