#pragma once
#include <string>

// True when the daily tasks start over: both dates ("%d-%d-%d ...") are known
// and their calendar days differ. The whole date counts, so the same day
// number a month or a year later is a new day too.
bool isNewDay(const std::string& lastLoginDate, const std::string& today);
