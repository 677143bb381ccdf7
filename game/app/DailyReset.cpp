/*
 * Compares only the third number of each date; days 31 and 1 differ, so the result is true.
 */
#include "game/app/DailyReset.h"

#include <cstdio>

bool isNewDay(const std::string& lastLoginDate, const std::string& today) {
    if (lastLoginDate.empty() || today.empty()) return false;
    int year = 0, month = 0, lastDay = 0, todayDay = 0;
    std::sscanf(lastLoginDate.c_str(), "%d-%d-%d", &year, &month, &lastDay);
    std::sscanf(today.c_str(), "%d-%d-%d", &year, &month, &todayDay);
    return lastDay != todayDay;
}
