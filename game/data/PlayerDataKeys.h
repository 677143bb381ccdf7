/*
 * Names the entries of the saved profile and writes the player data through them. The numbered
 * entries are made from a pattern and an index, the others have fixed keys. The writers are
 * templates, so a store needs no common base class, only setters of the same names. Item counts
 * have a writer of their own, which the full one calls first.
 */
#pragma once
// The profile keys of the player data, and the one order saveData() writes
// them in. writePlayerData works on any store with the profile's setters: a
// DTCfgFile writes each set at once, a DTCfgFile::Batch gathers them for one write.
#include <cstdio>
#include <string>

#include "game/data/TTDataManager.h"

namespace player_keys {

// The pattern must hold exactly one %d; a key over 47 characters would be cut.
inline std::string numbered(const char* pattern, int n) {
    char key[48];
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}

// These strings are what saved profiles contain, so a changed one no longer finds the value stored
// under the old name.
inline constexpr const char* kItem = "item_%d";
inline constexpr const char* kStar = "star_%d";
inline constexpr const char* kTask = "task_%d";
inline constexpr const char* kBasicTaskAwarded = "task_basic_awarded_%d";
inline constexpr const char* kDailyTaskAwarded = "task_daily_awarded_%d";
inline constexpr const char* kCurMaxLevel = "cur_max_level";
inline constexpr const char* kCurRole = "cur_role";
inline constexpr const char* kRoleUnlock = "role_unlock_%d";
inline constexpr const char* kDailyTaskPoint = "daily_task_point";
inline constexpr const char* kDailyPointAwarded = "daily_point_awarded_%d";
inline constexpr const char* kMusicOn = "background_music_on";
inline constexpr const char* kSoundOn = "sound_effect_on";
inline constexpr const char* kLastLoginDate = "last_login_date";
inline constexpr const char* kEnergyTimeStart = "energy_time_start";
inline constexpr const char* kLevelAwardedGift = "level_awarded_gift_%d";
inline constexpr const char* kGuideSkill = "guide_skill";

template <class Store>
void writeItems(const TTDataManager& data, Store& store) {
    // The key carries the enum's number, so renumbering TTItem would give saved counts to other
    // items. Only items present in the map are written; the setters remove nothing, so an entry
    // for an absent item stays as it was.
    for (const auto& [item, count] : data.items)
        store.setIntegerForKey(numbered(kItem, static_cast<int>(item)).c_str(), count);
}

// Every key of the player data, in saveData()'s order.
template <class Store>
void writePlayerData(const TTDataManager& data, Store& store) {
    writeItems(data, store);
    // Keys count from 1 and the arrays from 0: star_1 holds levelStars[0].
    for (int i = 1; i <= TTDataManager::kLevelCount; ++i)
        store.setIntegerForKey(numbered(kStar, i).c_str(), data.levelStars[i - 1]);
    for (const auto& [type, count] : data.taskCounts)
        store.setIntegerForKey(numbered(kTask, static_cast<int>(type)).c_str(), count);
    // Stored as 1 or 0 through the integer setter. A Batch turns its bool sets into the same
    // numbers.
    for (int i = 1; i <= TTDataManager::kBasicTaskCount; ++i)
        store.setIntegerForKey(numbered(kBasicTaskAwarded, i).c_str(), data.basicTaskAwarded[i - 1] ? 1 : 0);
    for (int i = 1; i <= TTDataManager::kDailyTaskCount; ++i)
        store.setIntegerForKey(numbered(kDailyTaskAwarded, i).c_str(), data.dailyTaskAwarded[i - 1] ? 1 : 0);
    store.setIntegerForKey(kCurMaxLevel, data.curMaxLevel);
    store.setIntegerForKey(kCurRole, data.curRole);
    for (int i = 1; i <= TTDataManager::kRoleCount; ++i)
        store.setBoolForKey(numbered(kRoleUnlock, i).c_str(), data.roleUnlocked[i - 1]);
    store.setIntegerForKey(kDailyTaskPoint, data.dailyTaskPoint);
    for (int i = 1; i <= TTDataManager::kDailyPointTiers; ++i)
        store.setBoolForKey(numbered(kDailyPointAwarded, i).c_str(), data.dailyPointAwarded[i - 1]);
    store.setBoolForKey(kMusicOn, data.musicOn);
    store.setBoolForKey(kSoundOn, data.soundOn);
    store.setStringForKey(kLastLoginDate, data.lastLoginDate);
    // Needs the 64-bit setter, as an int ends at 2147483647.
    store.setInteger64ForKey(kEnergyTimeStart, data.energyTimeStart);
    // Like the star loop, this makes one set per level; on a DTCfgFile each of them rewrites the
    // file, while a Batch writes once at commit.
    for (int i = 1; i <= TTDataManager::kLevelCount; ++i)
        store.setBoolForKey(numbered(kLevelAwardedGift, i).c_str(), data.levelAwardedGift[i - 1]);
    store.setBoolForKey(kGuideSkill, data.guideSkill);
}

}  // namespace player_keys
