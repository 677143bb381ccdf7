/*
 * Table test of isNewDay, which takes two date-time strings and tells whether their calendar dates
 * differ, whatever the time of day.
 */
#include "game/services/DailyReset.h"

#include <gtest/gtest.h>

namespace {

TEST(DailyResetTest, ComparesTheWholeDate) {
    struct Case {
        const char* last;
        const char* today;
        bool reset;
    };
    // The first two rows keep day 05 and change only the month or the year; an empty string on
    // either side gives false.
    const Case cases[] = {
        {"2024-01-05 10:00:00", "2024-02-05 08:00:00", true},
        {"2023-03-05 10:00:00", "2024-03-05 08:00:00", true},
        {"2024-01-05 23:59:59", "2024-01-06 00:00:01", true},
        {"2024-01-05 01:00:00", "2024-01-05 22:00:00", false},
        {"2023-12-31 10:00:00", "2024-01-01 10:00:00", true},
        {"", "2024-01-06 10:00:00", false},
        {"2024-01-05 10:00:00", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNewDay(c.last, c.today), c.reset) << c.last << " -> " << c.today;
}

}  // namespace
