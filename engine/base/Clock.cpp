/*
 * Keeps one replaceable clock in a function-local static, so localNow() follows whatever install()
 * last set, while parseLocal() depends on its text and the local time zone alone.
 */
#include "engine/base/Clock.h"

#include <cstdio>

namespace engine::clock {

namespace {
std::shared_ptr<WallClock>& slot() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
    return clock;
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
    std::time_t t = current().now();
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::time_t parseLocal(const char* text) {
    std::tm tm{};
    char tail = 0;
    int n = std::sscanf(text, "%d-%d-%d %d:%d:%d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                        &tm.tm_min, &tm.tm_sec, &tail);
    // The final %c matches only if text follows the seconds, so "2024-01-02 03:04:05x" gives n = 7
    // and is refused.
    if (n != 6) return -1;
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
        return -1;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // A negative value leaves mktime to work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

}  // namespace engine::clock
