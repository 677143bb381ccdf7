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
