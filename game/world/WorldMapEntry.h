#pragma once
// How the world map is entered: at which level and, after a level, what it hands over and
// what the map does next. Unnamed fields keep their defaults, so a plain entry is
// WorldMapEntry{.level = 5} and a win's is {.level = 5, .rewards = r, .newLevelUnlocked = true}.
#include "game/data/DataTables.h"

struct WorldMapEntry {
    int level = 1;
    // Fly into the HUD on entry.
    data_tables::ItemCounts rewards{};
    // The level was cleared for the first time: the marker moves on, the sign-in waits.
    bool newLevelUnlocked = false;
    // The next level's start dialog opens by itself after the rewards.
    bool openNextLevel = false;
    // Whether the level left had the "e50" target: logged on the way, ignored by the map.
    bool reserved = false;
};
