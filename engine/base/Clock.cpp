#include "engine/base/Clock.h"

#include <cstdio>
#include <limits>

namespace engine::clock {

namespace {
std::shared_ptr<WallClock>& slot() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
    return clock;
}

std::tm localAt(int64_t seconds) {
    // A 32-bit time_t (the web's libc) ends in 2038: a later moment is moved back by whole
    // 28-year spans, over which dates and weekdays repeat (1901..2099), and the years put back.
    constexpr int64_t kSpan = 10227LL * 24 * 3600;
    constexpr int64_t kLatest = std::numeric_limits<std::time_t>::max();
    int years = 0;
    while (seconds > kLatest) {
        seconds -= kSpan;
        years += 28;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out{};
    localtime_r(&t, &out);
    out.tm_year += years;
    return out;
}
}  // namespace

WallClock& current() {
    return *slot();
}

void install(std::shared_ptr<WallClock> clock) {
    // A null argument puts a fresh system clock in the slot, so current() has an object to
    // dereference.
    slot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::tm localNow() {
    return localAt(current().now());
}

int64_t parseLocal(const char* text) {
    std::tm tm{};
    char tail = 0;
    int n = std::sscanf(text, "%d-%d-%d %d:%d:%d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                        &tm.tm_min, &tm.tm_sec, &tail);
    if (n != 6) return -1;
    const std::tm asked = tm;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime carries fields over (13th month, 31 February, 99 minutes); such a date was never written.
    if (t == -1 || tm.tm_year + 1900 != asked.tm_year || tm.tm_mon + 1 != asked.tm_mon ||
        tm.tm_mday != asked.tm_mday || tm.tm_hour != asked.tm_hour || tm.tm_min != asked.tm_min ||
        tm.tm_sec != asked.tm_sec)
        return -1;
    return t;
}

}  // namespace engine::clock
