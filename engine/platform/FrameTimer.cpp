#include "engine/platform/FrameTimer.h"

#include <algorithm>
#include <numeric>

namespace engine {

void FrameTimer::add(double seconds) {
    _samples[_next] = seconds;
    _next = (_next + 1) % kWindow;
    _count = std::min(_count + 1, kWindow);
    ++_total;
}

double FrameTimer::averageSeconds() const {
    if (_count == 0) return 0;
    return std::accumulate(_samples.begin(), _samples.begin() + _count, 0.0) / _count;
}

double FrameTimer::worstSeconds() const {
    return _count == 0 ? 0 : *std::max_element(_samples.begin(), _samples.begin() + _count);
}

}  // namespace engine
