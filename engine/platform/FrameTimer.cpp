/*
 * Collects per-frame CPU times and draw calls and boils them down to one summary. Each add updates
 * running totals that cover every frame, plus a bounded sample array that only the percentiles
 * use. A summary sorts a copy of that array, so it can be taken at any moment without disturbing
 * the collection, and a reset starts the next period.
 */
#include "engine/platform/FrameTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// With 5 samples the median has rank ceil(2.5) = 3, index 2, and the 99th percentile rank
// ceil(4.95) = 5, index 4. The input must be sorted and not empty, as the clamp needs an upper
// bound of at least 1.
double nearestRank(const std::vector<double>& sorted, double percent) {
    auto rank = static_cast<size_t>(std::ceil(percent / 100.0 * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

void FrameTimer::add(double cpuSeconds, int drawCalls) {
    ++_frames;
    if (_cpu.size() < kMaxSamples) {
        _cpu.push_back(cpuSeconds);
    } else {
        // Reservoir sampling: every frame so far stays with the same chance.
        _sampler ^= _sampler << 13;
        _sampler ^= _sampler >> 7;
        _sampler ^= _sampler << 17;
        // The new frame is already counted in _frames, so it enters with chance kMaxSamples /
        // _frames, one in two at 2^21 frames, and replaces a random kept one.
        if (uint64_t slot = _sampler % _frames; slot < kMaxSamples) _cpu[slot] = cpuSeconds;
    }
    _cpuMax = std::max(_cpuMax, cpuSeconds);
    _drawCallsSum += drawCalls;
    _drawCallsMax = std::max(_drawCallsMax, drawCalls);
}

FrameTimer::Summary FrameTimer::summary() const {
    Summary s;
    s.frames = _frames;
    // Returning the zeroed summary here also avoids dividing by zero frames below.
    if (_cpu.empty()) return s;
    std::vector<double> sorted = _cpu;
    std::sort(sorted.begin(), sorted.end());
    s.drawCallsMax = _drawCallsMax;
    s.drawCallsMean = double(_drawCallsSum) / double(_frames);
    s.cpuMsP50 = nearestRank(sorted, 50) * 1000;
    s.cpuMsP99 = nearestRank(sorted, 99) * 1000;
    s.cpuMsMax = _cpuMax * 1000;
    return s;
}

void FrameTimer::reset() {
    _cpu.clear();
    _frames = 0;
    _cpuMax = 0;
    _drawCallsSum = 0;
    _drawCallsMax = 0;
}

std::string FrameTimer::Summary::json() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"frames\":%zu,\"drawCallsMax\":%d,\"drawCallsMean\":%.3f,\"cpuMsP50\":%.4f,"
                  "\"cpuMsP99\":%.4f,\"cpuMsMax\":%.4f}",
                  frames, drawCallsMax, drawCallsMean, cpuMsP50, cpuMsP99, cpuMsMax);
    return line;
}

double threadCpuSeconds() {
    timespec t{};
    // Counts only time this thread runs, so sleeping between frames adds nothing.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace engine
