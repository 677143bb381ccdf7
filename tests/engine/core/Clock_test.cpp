/*
 * Checks that parseLocal accepts a text only when it names a real moment, and that it reads the
 * fields as local time.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/base/Clock.h"

using engine::clock::parseLocal;

TEST(Clock, ParseLocalTakesOnlyMomentsThatExist) {
    struct Case {
        const char* text;
        bool parses;
    };
    const Case cases[] = {
        {"2024-01-05 10:00:00", true},
        {"2024-02-29 23:59:59", true},
        {"2023-02-29 10:00:00", false},
        {"2024-02-31 10:00:00", false},
        {"2024-13-45 99:99:99", false},
        {"2024-04-31 00:00:00", false},
        {"2024-01-05 24:00:00", false},
        {"2024-01-05 10:60:00", false},
        {"2024-00-05 10:00:00", false},
        {"not a date", false},
        {"2024-01-05", false},
        {"2024-01-05 10:00:00 x", false},
        {"", false},
    };
    // Failure is reported as -1, which is also the time_t of the second before the epoch, so the
    // accepted rows stay well clear of 1970.
    for (const Case& c : cases)
        EXPECT_EQ(parseLocal(c.text) != -1, c.parses) << c.text;
}

TEST(Clock, ParseLocalReadsTheFieldsAsLocalTime) {
    std::time_t t = parseLocal("2024-02-29 13:14:15");
    std::tm tm{};
    localtime_r(&t, &tm);
    // A tm counts years from 1900 and months from 0, so February 2024 is 124 and 1.
    EXPECT_EQ(tm.tm_year, 124);
    EXPECT_EQ(tm.tm_mon, 1);
    EXPECT_EQ(tm.tm_mday, 29);
    EXPECT_EQ(tm.tm_hour, 13);
    EXPECT_EQ(tm.tm_min, 14);
    EXPECT_EQ(tm.tm_sec, 15);
}
