/*
 * Loads the profile and the data tables into one shared object on first use, then answers and
 * changes the player's state in memory. Owned and level-only counts live in two maps: additions
 * are clipped to the item bounds, and cuts drain the level-only map first. New gold and energy
 * counts are pushed to the world map's HUD while one is registered. A change made here lasts past
 * this run only once saveItemData or saveData has written it.
 */
#include "game/data/TTDataManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/data/DTCfgFile.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/RewardHud.h"
#include "game/services/DTUtils.h"

using player_keys::numbered;

namespace {
// The reference lets getInstance fill and destroyInstance clear the same pointer; as a
// function-local static it is ready whatever order the globals of other files start in.
TTDataManager*& instanceSlot() {
    static TTDataManager* instance = nullptr;
    return instance;
}

// Adds change to a count, kept within 0 .. kMaxItemCount: a sum past an int would wrap
// negative and be saved so. The part cut off is logged.
template <class Key>
void addBounded(std::map<Key, int>& counts, Key key, long long change, const char* what) {
    int& count = counts[key];
    // change is a long long, so the sum is formed wide and clipped afterwards: 999,999,990 plus 20
    // is logged as 1,000,000,010 and kept at 999,999,999, and 3 plus -5 is kept at 0.
    long long sum = count + change;
    count = boundedItemCount(sum);
    if (count != sum)
        engine::log("player data: %s %d would be %lld; kept at %d", what, static_cast<int>(key), sum, count);
}
}  // namespace

TTDataManager* TTDataManager::getInstance() {
    TTDataManager*& instance = instanceSlot();
    if (!instance) instance = new TTDataManager();
    return instance;
}

// Pointers handed out by getInstance dangle after this. The slot has to be nulled as well, or the
// next getInstance would return the deleted object.
void TTDataManager::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

TTDataManager::TTDataManager() {
    using namespace player_keys;
    DTCfgFile* cfg = DTCfgFile::defaultConfigure();
    // A value the game never writes (a damaged or edited profile) is brought into range, logged:
    // a negative level would lock level 1, a role past 3 has no picture or skill.
    auto readIn = [cfg](const std::string& key, int def, int lo, int hi, int whenAbove) {
        int value = cfg->getIntegerForKey(key.c_str(), def);
        if (value >= lo && value <= hi) return value;
        // whenAbove is separate from hi because the nearest valid value is not always the right
        // fallback: a star count of 5 becomes 3, but a role of 7 becomes 1, the role that needs no
        // unlocking.
        int used = value < lo ? lo : whenAbove;
        engine::log("player data: \"%s\" is %d, outside %d..%d; using %d", key.c_str(), value, lo, hi, used);
        return used;
    };
    // Counts are read wide, so one stored past an int (an older build's overflow) is kept at the ceiling.
    auto readCount = [cfg](const std::string& key, int def) {
        int64_t value = cfg->getInteger64ForKey(key.c_str(), def);
        int used = boundedItemCount(value);
        if (used != value)
            engine::log("player data: \"%s\" is %lld, outside 0..%d; using %d", key.c_str(),
                        static_cast<long long>(value), kMaxItemCount, used);
        return used;
    };
    auto readBool = [cfg](const std::string& key, bool def) { return cfg->getBoolForKey(key.c_str(), def); };

    currentOffer = 8;
    // Ids 1 to 8 are consecutive and share a loop; GOLD and CION lie far apart and are read
    // singly. A profile without an energy entry starts full, at 30.
    for (int id = 1; id <= 8; ++id)
        items[static_cast<TTItem>(id)] = readCount(numbered(kItem, id), id == 8 ? kMaxEnergy : 0);
    items[TTItem::GOLD] = readCount(numbered(kItem, 100), 0);
    items[TTItem::CION] = readCount(numbered(kItem, 1000), 0);
    for (int i = 1; i <= kLevelCount; ++i)
        levelStars[i - 1] = readIn(numbered(kStar, i), 0, 0, 3, 3);
    for (int t = 0; t < kTaskTypeCount; ++t)
        taskCounts[static_cast<TaskType>(t)] = readCount(numbered(kTask, t), 0);
    basicTaskAwards = data_tables::readTaskAwards("data/task_basic.xml");
    dailyTaskAwards = data_tables::readTaskAwards("data/task_daily.xml");
    for (int i = 1; i <= kBasicTaskCount; ++i)
        basicTaskAwarded[i - 1] = readBool(numbered(kBasicTaskAwarded, i), false);
    for (int i = 1; i <= kDailyTaskCount; ++i)
        dailyTaskAwarded[i - 1] = readBool(numbered(kDailyTaskAwarded, i), false);
    itemNames = data_tables::readItemNames("data/item_name.xml");
    curMaxLevel = readIn(kCurMaxLevel, 0, 0, kLevelCount, kLevelCount);
    texts = data_tables::readKeyedTexts("data/language.xml", "name", "text");
    soundFiles = data_tables::readKeyedTexts("data/sound_config.xml", "key", "file_name");
    curRole = readIn(kCurRole, 1, 1, kRoleCount, 1);
    roleUnlocked[0] = true;
    for (int r = 2; r <= kRoleCount; ++r)
        roleUnlocked[r - 1] = readBool(numbered(kRoleUnlock, r), false);
    dailyTaskPoint = readCount(kDailyTaskPoint, 0);
    for (int i = 1; i <= kDailyPointTiers; ++i)
        dailyPointAwarded[i - 1] = readBool(numbered(kDailyPointAwarded, i), false);
    musicOn = cfg->getBoolForKey(kMusicOn, true);
    soundOn = cfg->getBoolForKey(kSoundOn, true);
    lastLoginDate = cfg->getStringForKey(kLastLoginDate, "");
    energyTimeStart = cfg->getInteger64ForKey(kEnergyTimeStart, 0);
    for (int i = 1; i <= kLevelCount; ++i)
        levelAwardedGift[i - 1] = readBool(numbered(kLevelAwardedGift, i), false);
    guideSkill = cfg->getBoolForKey(kGuideSkill, false);
}

// Levels and roles -------------------------------------------------------

std::string TTDataManager::getRoleFileName(int role) const {
    switch (role) {
        case 1:
            return "LevelSelect/roleSelect.png";
        case 2:
            return "LevelSelect/bolko.png";
        case 3:
            return "LevelSelect/mirel.png";
        default:
            return "";
    }
}

// The table is read again on each call and not kept, so callers should hold on to the result.
int TTDataManager::getSkillPoint(int role) const {
    return data_tables::readSkillPoint("data/skill_point.xml", role);
}

// Items ------------------------------------------------------------------

int TTDataManager::getItemNumber(TTItem item) {
    // A read must not add zero entries: "no level items" means an empty map.
    auto countIn = [item](const std::map<TTItem, int>& from) {
        auto it = from.find(item);
        return it == from.end() ? 0 : it->second;
    };
    return countIn(items) + countIn(levelItems);
}

std::string TTDataManager::getItemName(TTItem item) {
    return itemNames[item];
}

void TTDataManager::refreshHud(TTItem item) {
    if (rewardHud && (item == TTItem::GOLD || item == TTItem::ENERGY)) rewardHud->refreshItemDisplay(item);
}

float TTDataManager::addItem(TTItem item, int count, bool animate) {
    if (count == 0) return 0;
    addBounded(items, item, count, "item");
    int& owned = items[item];
    // Energy has a lower ceiling than the shared one: 28 plus 5 is stored as 33 and then cut to
    // 30.
    if (item == TTItem::ENERGY && owned > kMaxEnergy) owned = kMaxEnergy;
    if (animate && rewardHud) {
        // The item is already counted in items; this sum waits for the fly-in and holds the amount
        // asked for, so a reward of 5 that lifts energy from 28 to 30 still queues 5.
        pendingRewards[item] = boundedItemCount(static_cast<long long>(pendingRewards[item]) + count);
        rewardHud->flyInPendingRewards();
        return 1.3f;
    }
    refreshHud(item);
    return 0;
}

void TTDataManager::addLevelItem(TTItem item, int count) {
    addBounded(levelItems, item, count, "level item");
}

bool TTDataManager::cutItem(TTItem item, int count) {
    // A negative cut would be an addition past every bound.
    if (count < 0) {
        engine::log("player data: a cut of %d of item %d refused", count, static_cast<int>(item));
        return false;
    }
    int owned = items[item];
    int level = levelItems[item];
    if (owned + level - count < 0) return false;
    if (level >= count) {
        levelItems[item] = level - count;
    } else {
        // The level-only count falls short and the owned one pays the rest: with 3 owned, 2
        // level-only and a cut of 4, 1 owned is left and level-only drops to 0.
        items[item] = owned + level - count;
        levelItems[item] = 0;
    }
    // At the cap no point was being earned: the wait for the next one starts now,
    // or a spend away from the world map would be refilled at once from an old time.
    if (item == TTItem::ENERGY && owned >= kMaxEnergy && items[item] < kMaxEnergy) {
        // The clock TTHelper::getOnlineSecond reads: the player data sits below TTHelper.
        int64_t now = engine::clock::current().now();
        // A clock reading of 0 counts as no time and leaves the old start. A cut from 30 to 25
        // gets here, one from 25 to 20 does not, so a wait already running keeps its progress.
        if (now != 0) energyTimeStart = now;
    }
    refreshHud(item);
    DTUtils::hostEvent(2, count, item_catalogue::catalogueName(item));
    return true;
}

void TTDataManager::saveItemData(TTItem item) {
    DTCfgFile* cfg = DTCfgFile::defaultConfigure();
    if (item != TTItem::ALL) {
        // This branch writes the owned count and no other key; an energyTimeStart moved by cutItem
        // is not saved with it.
        cfg->setIntegerForKey(numbered(player_keys::kItem, static_cast<int>(item)).c_str(), items[item]);
        return;
    }
    DTCfgFile::Batch batch = cfg->beginBatch();
    player_keys::writeItems(*this, batch);
    batch.commit();
}

// Rewards and tasks ------------------------------------------------------

data_tables::ItemCounts TTDataManager::getLevelAward(int level, int fromStars, int toStars) const {
    data_tables::ItemCounts award;
    // Going from 1 star to 3 adds the files for 2 and 3; with no new star the loop does not run
    // and the award stays empty.
    for (int s = fromStars + 1; s <= toStars; ++s)
        data_tables::addLevelAward(numbered("data/level_award_%d.xml", s), level, award);
    return award;
}

void TTDataManager::addDailyTaskCount(TaskType type, int count) {
    addBounded(taskCounts, type, count, "task counter");
}

int TTDataManager::getDailyTaskCount(TaskType type) const {
    auto it = taskCounts.find(type);
    return it == taskCounts.end() ? 0 : it->second;
}

namespace {
// The flag for a 1-based index, or null when out of range.
template <class Flags>
auto flagAt(Flags& flags, int index) -> decltype(&flags[0]) {
    // For the 14 daily flags, index 1 gives element 0, while 0 and 15 give null. The return type
    // follows Flags, so a const manager gets a pointer it cannot write through.
    return index >= 1 && index <= static_cast<int>(flags.size()) ? &flags[index - 1] : nullptr;
}
}  // namespace

bool TTDataManager::haveTaskAwarded(TaskKind kind, int index) const {
    const bool* flag = kind == BASIC_TASK ? flagAt(basicTaskAwarded, index) : flagAt(dailyTaskAwarded, index);
    return flag && *flag;
}

void TTDataManager::setTaskAwarded(TaskKind kind, int index, bool value) {
    bool* flag = kind == BASIC_TASK ? flagAt(basicTaskAwarded, index) : flagAt(dailyTaskAwarded, index);
    if (flag) *flag = value;
}

data_tables::ItemCounts TTDataManager::getTaskAward(TaskKind kind, int id) {
    return kind == BASIC_TASK ? basicTaskAwards[id] : dailyTaskAwards[id];
}

// Basic task flags survive the new day, but the task counters are all zeroed: they share one map
// with no split by list.
void TTDataManager::resetDailyTask() {
    for (int t = 0; t < kTaskTypeCount; ++t)
        taskCounts[static_cast<TaskType>(t)] = 0;
    dailyTaskAwarded.fill(false);
    dailyTaskPoint = 0;
    dailyPointAwarded.fill(false);
}

// Persistence ------------------------------------------------------------

void TTDataManager::saveData() {
    DTCfgFile::Batch batch = DTCfgFile::defaultConfigure()->beginBatch();
    player_keys::writePlayerData(*this, batch);
    batch.commit();
}
