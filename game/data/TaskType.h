#pragma once
// The counted task events (keys of TTDataManager::taskCounts).
enum class TaskType : int {
    WIN_LEVEL = 0,
    WIN_THREE_STARS = 1,
    // Never counted: no event of the game raises it.
    GET_CHEST = 2,
    USE_ITEM = 3,
    REMOVE_OBSTACLE = 4,
    // Never counted either.
    OPEN_CHEST = 5,
    USE_SKILL = 6,
};

inline constexpr int kTaskTypeCount = 7;

// The two task lists whose rewards are collected (TTDataManager::haveTaskAwarded). The rows
// read a number that is not BASIC_TASK as the daily list.
enum TaskKind : int { BASIC_TASK = 1, DAILY_TASK = 2 };
