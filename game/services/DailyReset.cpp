/*
 * Decides whether two date texts name different calendar days, comparing numbers and ignoring what
 * follows the day.
 */
#include "game/services/DailyReset.h"

#include <cstdio>

namespace {
struct Date {
    int year = 0, month = 0, day = 0;
    bool operator!=(const Date& other) const {
        return year != other.year || month != other.month || day != other.day;
    }
};
// Fields that sscanf cannot fill stay 0; leading zeros vanish, so 05 equals 5.
Date readDate(const std::string& text) {
    Date date;
    std::sscanf(text.c_str(), "%d-%d-%d", &date.year, &date.month, &date.day);
    return date;
}
}  // namespace

bool isNewDay(const std::string& lastLoginDate, const std::string& today) {
    if (lastLoginDate.empty() || today.empty()) return false;
    return readDate(lastLoginDate) != readDate(today);
}
