#pragma once
// Frame-time counter: a rolling average over the last frames, for the
// desktop statistics line and the benchmarks.
#include <array>
#include <cstddef>

namespace engine {

class FrameTimer {
public:
    static constexpr size_t kWindow = 120;
    // Records the seconds one frame took.
    void add(double seconds);
    double averageSeconds() const;
    double worstSeconds() const;
    size_t frames() const { return _total; }

private:
    std::array<double, kWindow> _samples{};
    size_t _count = 0, _next = 0, _total = 0;
};

}  // namespace engine
