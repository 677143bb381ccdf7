#pragma once
// Everything the player owns and has achieved, plus the data tables, in one
// singleton. Loaded from the profile on first use; the in-memory state is the
// truth while the game runs and reaches the file with saveData().
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "game/data/DataTables.h"
#include "game/data/LevelTargets.h"
#include "game/data/TTItem.h"
#include "game/data/TaskType.h"

class RewardHud;

namespace engine {
class TMXTiledMap;
}

class TTDataManager {
public:
    static constexpr int kLevelCount = 60;
    static constexpr int kBasicTaskCount = 5;
    static constexpr int kDailyTaskCount = 14;
    static constexpr int kDailyPointTiers = 3;
    static constexpr int kRoleCount = 3;

    static TTDataManager* getInstance();
    // Drops the singleton so the next getInstance() loads afresh (tests and tools).
    static void destroyInstance();

    // Levels and roles ---------------------------------------------------
    int getCurMaxLevel() const { return curMaxLevel; }
    void setCurMaxLevel(int level) { curMaxLevel = level; }
    // level 1..60.
    int getLevelStar(int level) const { return levelStars[level - 1]; }
    void setLevelStar(int level, int stars) { levelStars[level - 1] = stars; }
    int getCurRole() const { return curRole; }
    void setCurRole(int role) { curRole = role; }
    std::string getRoleFileName(int role) const;
    int getSkillPoint(int role) const;

    // Items --------------------------------------------------------------
    // Owned plus level-only.
    int getItemNumber(TTItem item);
    // Returns the time to wait for the reward fly-in (1.3 s), or 0 when none was queued.
    // The count stays within 0 .. kMaxItemCount (a log line when the addition had to be cut).
    float addItem(TTItem item, int count, bool animate);
    // Adds to the item's level-only count (bought for the coming level), within the same bounds.
    void addLevelItem(TTItem item, int count);
    // Level-only items go first; false (and nothing changed) when there are not enough.
    bool cutItem(TTItem item, int count);
    // Writes "item_%d" of one item, or of every item with ALL.
    void saveItemData(TTItem item);
    std::string getItemFileName(TTItem item) const { return item_catalogue::fileName(item); }
    float getItemPrice(TTItem item) const { return item_catalogue::price(item); }
    float getItemPrice_start(TTItem item) const { return item_catalogue::priceAtStart(item); }
    std::string getItemName(TTItem item);

    // Rewards and tasks --------------------------------------------------
    // Reward for the stars newly earned in a level: the star files fromStars+1 .. toStars summed.
    data_tables::ItemCounts getLevelAward(int level, int fromStars, int toStars) const;
    // The counter stays within 0 .. kMaxItemCount.
    void addDailyTaskCount(TaskType type, int count);
    int getDailyTaskCount(TaskType type) const;
    // BASIC_TASK: basic task index 1..5; any other kind: daily task index 1..14.
    bool haveTaskAwarded(TaskKind kind, int index) const;
    void setTaskAwarded(TaskKind kind, int index, bool value);
    data_tables::ItemCounts getTaskAward(TaskKind kind, int id);
    // A new day: daily counters, daily flags and points back to zero (not written here).
    void resetDailyTask();

    // Levels ---------------------------------------------------------------
    // The targets of a level map: the "target" property of its "element" group (empty without one).
    LevelTargets getLevelTarget(const engine::TMXTiledMap& map) const;
    // The same, read from "map/map_<level>.tmx" (empty, with a log line, when the map is unreadable).
    LevelTargets getLevelTarget(int level) const;

    // Persistence --------------------------------------------------------
    // Every key in one write of the profile.
    void saveData();

    // The world map's HUD while it is on stage (it registers and clears itself).
    void setRewardHud(RewardHud* hud) { rewardHud = hud; }
    RewardHud* getRewardHud() const { return rewardHud; }

    // Members other parts read and write directly ------------------------
    int currentOffer = 8;
    std::map<TTItem, int> items;
    // Bought for the coming level only; never saved.
    std::map<TTItem, int> levelItems;
    // Index 0 is level 1.
    std::array<int, kLevelCount> levelStars{};
    std::map<TaskType, int> taskCounts;
    data_tables::TaskAwards basicTaskAwards;
    data_tables::TaskAwards dailyTaskAwards;
    // Index 0 is task (or tier) 1.
    std::array<bool, kBasicTaskCount> basicTaskAwarded{};
    std::array<bool, kDailyTaskCount> dailyTaskAwarded{};
    std::array<bool, kDailyPointTiers> dailyPointAwarded{};
    std::map<TTItem, std::string> itemNames;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> soundFiles;
    // Rewards waiting for the world-map fly-in.
    std::map<TTItem, int> pendingRewards;
    int curMaxLevel = 0;
    int curRole = 1;
    // Index 0 is role 1 (always owned).
    std::array<bool, kRoleCount> roleUnlocked{};
    int dailyTaskPoint = 0;
    bool musicOn = true;
    bool soundOn = true;
    std::string lastLoginDate;
    // Seconds since the epoch, 64-bit so the count runs past 2038.
    int64_t energyTimeStart = 0;
    // Index 0 is level 1.
    std::array<bool, kLevelCount> levelAwardedGift{};
    bool guideSkill = false;
    // The world map opened the sign-in dialog by itself in this run; never saved.
    bool signInShown = false;

private:
    TTDataManager();
    void refreshHud(TTItem item);
    RewardHud* rewardHud = nullptr;
};
