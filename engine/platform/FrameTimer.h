#pragma once
// Frame statistics since the last reset: the game's own CPU per frame (median,
// 99th percentile, worst) and the renderer's draw calls (worst, mean). One
// implementation for the desktop's --stats line, the simulator's stats command
// and the benchmarks, so their figures compare.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameTimer {
public:
    struct Summary {
        size_t frames = 0;
        int drawCallsMax = 0;
        double drawCallsMean = 0;
        double cpuMsP50 = 0, cpuMsP99 = 0, cpuMsMax = 0;
        // One JSON object on one line, in the field order above.
        std::string json() const;
    };

    // Frames kept for the percentiles (8 MB, over 4 hours at 60 fps); past that a uniform
    // sample of them is kept, so a long bulk run cannot grow without bound.
    static constexpr size_t kMaxSamples = size_t(1) << 20;

    // Records one frame: CPU seconds it took and the draw calls it made.
    void add(double cpuSeconds, int drawCalls);
    // Percentiles by nearest rank: the smallest sample with at least p % of the samples at or
    // below it. Frames, the worst frame and the draw calls always count every frame.
    Summary summary() const;
    void reset();
    size_t frames() const { return _frames; }

private:
    std::vector<double> _cpu;
    size_t _frames = 0;
    double _cpuMax = 0;
    long long _drawCallsSum = 0;
    int _drawCallsMax = 0;
    uint64_t _sampler = 0x9E3779B97F4A7C15ull;
};

// CPU seconds the calling thread has used: frames are timed by their own work, not by
// what other processes on the machine take from them.
double threadCpuSeconds();

}  // namespace engine
