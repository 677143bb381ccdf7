#pragma once
// Frame statistics since the last reset: the game's own CPU per frame (median,
// 99th percentile, worst) and the renderer's draw calls (worst, mean). One
// implementation for the desktop's --stats line, the simulator's stats command
// and the benchmarks, so their figures compare.
#include <cstddef>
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

    // Records one frame: CPU seconds it took and the draw calls it made.
    void add(double cpuSeconds, int drawCalls);
    // Percentiles by nearest rank: the smallest sample with at least p % of the samples at or below it.
    Summary summary() const;
    void reset();
    size_t frames() const { return _cpu.size(); }

private:
    std::vector<double> _cpu;
    long long _drawCallsSum = 0;
    int _drawCallsMax = 0;
};

// CPU seconds the calling thread has used: frames are timed by their own work, not by
// what other processes on the machine take from them.
double threadCpuSeconds();

}  // namespace engine
