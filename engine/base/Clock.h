#pragma once
// Wall-clock reads go through here so tests and tools can set the time.
// Seconds are 64-bit everywhere: a 32-bit count ends on 2038-01-19.
#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since the epoch.
    virtual int64_t now() const = 0;
};

class SystemClock : public WallClock {
public:
    int64_t now() const override { return static_cast<int64_t>(std::time(nullptr)); }
};

// A clock that stands still until moved: tests and the simulator use it.
class ManualClock : public WallClock {
public:
    explicit ManualClock(int64_t start = 0) : _now(start) {}
    int64_t now() const override { return _now; }
    void set(int64_t t) { _now = t; }
    void advance(int64_t seconds) { _now += seconds; }

private:
    int64_t _now;
};

namespace clock {
// The clock in force (the system clock until one is installed).
WallClock& current();
void install(std::shared_ptr<WallClock> clock);
// Local broken-down time of the current clock.
std::tm localNow();
// Parses "YYYY-MM-DD HH:MM:SS" as local time; -1 when malformed or no such moment (a 13th
// month, 31 February, 25 o'clock).
int64_t parseLocal(const char* text);
}  // namespace clock

}  // namespace engine
