#pragma once
#include <string>

// True when the daily tasks start over: both dates ("%d-%d-%d ...") are known
// and their day-of-month numbers differ. Year and month are not compared, so
// exactly one month later on the same day number is the same day.
bool isNewDay(const std::string& lastLoginDate, const std::string& today);
