/*
 * Checks the player's state end to end: loading it from a JSON profile with defaults and range
 * limits, changing it in memory, writing it back, and adding up awards from the XML tables. State
 * lives in the TTDataManager singleton, which reads the profile when it is created, so a test
 * writes the profile first or calls reload() to read it again. Assigning a field doesn't touch the
 * file; saveData or saveItemData does. Other effects are seen through recorded host calls and
 * captured log lines.
 */
#include "game/data/TTDataManager.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "GameTestEnv.h"
#include "LogCapture.h"
#include "game/data/PlayerDataKeys.h"

using data_tables::ItemCounts;
using game_testing::assetsAt;
using game_testing::GameTestEnv;

namespace {

class PlayerDataTest : public ::testing::Test {
protected:
    GameTestEnv env;
    TTDataManager& data() { return *TTDataManager::getInstance(); }
    // Loads the singleton again from the file.
    TTDataManager& reload() {
        // Destroying doesn't save, so unsaved changes are lost and the next getInstance() builds a
        // new object from the file. References taken before this call dangle.
        TTDataManager::destroyInstance();
        return data();
    }
};

TEST_F(PlayerDataTest, FreshProfileStartsWithTheDefaults) {
    TTDataManager& d = data();
    // A fresh profile starts with full energy, 30 being the cap that addItem keeps to.
    EXPECT_EQ(d.getItemNumber(TTItem::ENERGY), 30);
    EXPECT_EQ(d.getItemNumber(TTItem::GOLD), 0);
    EXPECT_EQ(d.getItemNumber(TTItem::BOMB), 0);
    EXPECT_EQ(d.getCurRole(), 1);
    // Roles count from 1 and this array from 0, so role 1 is entry 0.
    EXPECT_TRUE(d.roleUnlocked[0]);
    EXPECT_FALSE(d.roleUnlocked[1]);
    EXPECT_TRUE(d.musicOn);
    EXPECT_TRUE(d.soundOn);
    EXPECT_EQ(d.getCurMaxLevel(), 0);
    EXPECT_EQ(d.currentOffer, 8);
    EXPECT_TRUE(d.lastLoginDate.empty());
    // The tables come with the player data.
    EXPECT_EQ(d.soundFiles["main_bgm"], "sound/main_bgm.ogg");
    EXPECT_FALSE(d.texts["no_element_can_be_eliminated"].empty());
    EXPECT_FALSE(d.getTaskAward(BASIC_TASK, 1).empty());
    EXPECT_EQ(d.getSkillPoint(1), 30);
}

TEST_F(PlayerDataTest, LoadsEveryKeyFromTheProfile) {
    // Written before the first data() call, since that call loads it. Item keys end in the enum's
    // number, so item_8 is ENERGY and item_100 is GOLD.
    env.writeProfile(R"({"item_2":4,"item_8":12,"item_100":250,"star_60":3,"task_6":2,)"
                     R"("task_basic_awarded_5":1,"task_daily_awarded_14":1,"cur_max_level":60,"cur_role":3,)"
                     R"("role_unlock_1":0,"role_unlock_3":1,"daily_task_point":70,"daily_point_awarded_2":1,)"
                     R"("background_music_on":0,"sound_effect_on":0,"last_login_date":"2024-01-05 10:00:00",)"
                     R"("energy_time_start":1700000000,"level_awarded_gift_7":1,"guide_skill":1})");
    TTDataManager& d = data();
    EXPECT_EQ(d.getItemNumber(TTItem::BOMB), 4);
    EXPECT_EQ(d.getItemNumber(TTItem::ENERGY), 12);
    EXPECT_EQ(d.getItemNumber(TTItem::GOLD), 250);
    EXPECT_EQ(d.getLevelStar(60), 3);
    EXPECT_EQ(d.getDailyTaskCount(TaskType::USE_SKILL), 2);
    EXPECT_TRUE(d.haveTaskAwarded(BASIC_TASK, 5));
    EXPECT_TRUE(d.haveTaskAwarded(DAILY_TASK, 14));
    EXPECT_FALSE(d.haveTaskAwarded(DAILY_TASK, 13));
    EXPECT_EQ(d.getCurMaxLevel(), 60);
    EXPECT_EQ(d.getCurRole(), 3);
    // Role 1 is always owned, whatever the file says.
    EXPECT_TRUE(d.roleUnlocked[0]);
    EXPECT_FALSE(d.roleUnlocked[1]);
    EXPECT_TRUE(d.roleUnlocked[2]);
    EXPECT_EQ(d.dailyTaskPoint, 70);
    // Numbered keys count from 1 and the arrays from 0: daily_point_awarded_2 lands in entry 1,
    // and level_awarded_gift_7 further down in entry 6.
    EXPECT_TRUE(d.dailyPointAwarded[1]);
    EXPECT_FALSE(d.musicOn);
    EXPECT_FALSE(d.soundOn);
    EXPECT_EQ(d.lastLoginDate, "2024-01-05 10:00:00");
    EXPECT_EQ(d.energyTimeStart, 1700000000);
    EXPECT_TRUE(d.levelAwardedGift[6]);
    EXPECT_TRUE(d.guideSkill);
}

TEST_F(PlayerDataTest, ValuesOutsideTheirRangeAreReportedAndBroughtIntoIt) {
    struct Case {
        const char* json;
        std::function<int(TTDataManager&)> read;
        int loaded;
        bool reported;
    };
    auto level = [](TTDataManager& d) { return d.getCurMaxLevel(); };
    auto stars = [](TTDataManager& d) { return d.getLevelStar(4); };
    auto gold = [](TTDataManager& d) { return d.getItemNumber(TTItem::GOLD); };
    auto bombs = [](TTDataManager& d) { return d.getItemNumber(TTItem::BOMB); };
    auto role = [](TTDataManager& d) { return d.getCurRole(); };
    auto skillUses = [](TTDataManager& d) { return d.getDailyTaskCount(TaskType::USE_SKILL); };
    auto points = [](TTDataManager& d) { return d.dailyTaskPoint; };
    // A value on a bound, such as level 60 or 999999999 gold, loads without a report; one beyond
    // it is reported and moved to the nearest bound. Roles differ: 9 becomes 1, not 3. The value
    // 5000000000 doesn't fit a 32-bit int, so it has to be limited before it is narrowed.
    const Case cases[] = {
        // A negative level would lock even level 1; past 60 there is no level.
        {R"({"cur_max_level":-5})", level, 0, true},
        {R"({"cur_max_level":75})", level, 60, true},
        {R"({"cur_max_level":60})", level, 60, false},
        {R"({"star_4":7})", stars, 3, true},
        {R"({"star_4":-1})", stars, 0, true},
        {R"({"item_100":-50})", gold, 0, true},
        {R"({"item_2":-3})", bombs, 0, true},
        {R"({"item_2":3})", bombs, 3, false},
        // Counts keep to their ceiling, also one stored past an int by an older build.
        {R"({"item_100":999999999})", gold, kMaxItemCount, false},
        {R"({"item_100":2147483647})", gold, kMaxItemCount, true},
        {R"({"item_100":5000000000})", gold, kMaxItemCount, true},
        {R"({"task_6":2147483647})", skillUses, kMaxItemCount, true},
        {R"({"task_6":-2})", skillUses, 0, true},
        {R"({"daily_task_point":2147483647})", points, kMaxItemCount, true},
        // Role 1 is the one always owned.
        {R"({"cur_role":9})", role, 1, true},
        {R"({"cur_role":0})", role, 1, true},
        {R"({"cur_role":3})", role, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        env.writeProfile(c.json);
        // Capture starts before reload(), because the range messages come from loading.
        testing_support::LogCapture log;
        EXPECT_EQ(c.read(reload()), c.loaded);
        EXPECT_EQ(log.count("outside"), c.reported ? 1u : 0u) << ::testing::PrintToString(log.lines());
    }
}

TEST_F(PlayerDataTest, EnergyIsCappedAtThirty) {
    TTDataManager& d = data();
    // With 28 owned, adding 5 stops at 30 and the other 3 are lost; 20 plus 3 stays below the cap
    // and gives 23.
    struct Case {
        int owned, added, after;
    } cases[] = {{28, 5, 30}, {29, 2, 30}, {25, 5, 30}, {30, 1, 30}, {20, 3, 23}};
    for (const Case& c : cases) {
        d.items[TTItem::ENERGY] = c.owned;
        EXPECT_EQ(d.addItem(TTItem::ENERGY, c.added, false), 0);
        EXPECT_EQ(d.items[TTItem::ENERGY], c.after) << c.owned << " + " << c.added;
    }
    d.addItem(TTItem::GOLD, 5000, false);
    EXPECT_EQ(d.items[TTItem::GOLD], 5000);
    EXPECT_EQ(d.addItem(TTItem::GOLD, 0, true), 0);
}

// A count stops at the ceiling, with a log line, instead of wrapping negative and being saved so.
TEST_F(PlayerDataTest, AdditionsKeepCountsWithinTheirBounds) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        int start, add, expect;
    };
    const Case cases[] = {
        {"past the ceiling", kMaxItemCount - 50, 200, kMaxItemCount},
        {"at the ceiling", kMaxItemCount, 1, kMaxItemCount},
        {"the most an int holds", kIntMax, 200, kMaxItemCount},
        {"below zero", 10, -50, 0},
        {"within bounds", 100, 200, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTDataManager& d = reload();
        testing_support::LogCapture log;
        // Assigned directly, past the checks in addItem, so that a start above the ceiling, such
        // as the largest int, can be tried.
        d.items[TTItem::GOLD] = c.start;
        d.addItem(TTItem::GOLD, c.add, false);
        EXPECT_EQ(d.getItemNumber(TTItem::GOLD), c.expect);
        d.levelItems[TTItem::BOMB] = c.start;
        d.addLevelItem(TTItem::BOMB, c.add);
        EXPECT_EQ(d.levelItems[TTItem::BOMB], c.expect);
        d.taskCounts[TaskType::USE_ITEM] = c.start;
        d.addDailyTaskCount(TaskType::USE_ITEM, c.add);
        EXPECT_EQ(d.getDailyTaskCount(TaskType::USE_ITEM), c.expect);
        // The true sum is taken in long long, since the largest int plus 200 would overflow an
        // int. When it differs from the expected count, something was cut: 10 minus 50 is -40 but
        // 0 is stored.
        bool cut = c.expect != c.start + static_cast<long long>(c.add);
        // Three counters were changed, and each logs its own line.
        EXPECT_EQ(log.count("kept at"), cut ? 3u : 0u) << ::testing::PrintToString(log.lines());
        d.saveData();
        // The default of -1 makes a key that was never saved fail the comparison.
        EXPECT_EQ(DTCfgFile::defaultConfigure()->getIntegerForKey("item_100", -1), c.expect);
    }
}

TEST_F(PlayerDataTest, CutItemUsesLevelOnlyItemsFirstAndReportsTheUse) {
    // With 2 owned, 1 level-only and 2 to cut, the level-only one goes first and one owned
    // follows, leaving 1 and 0. When both together are too few, as for 1 owned and 2 to cut,
    // neither changes. Cutting 0 succeeds.
    struct Case {
        int owned, levelOnly, cut;
        bool ok;
        int ownedAfter, levelOnlyAfter;
    };
    const Case cases[] = {
        {1, 0, 2, false, 1, 0}, {3, 0, 2, true, 1, 0}, {2, 1, 2, true, 1, 0},
        {2, 1, 1, true, 2, 0},  {0, 3, 2, true, 0, 1}, {0, 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        TTDataManager& d = data();
        d.items[TTItem::BOMB] = c.owned;
        d.levelItems[TTItem::BOMB] = c.levelOnly;
        env.harness.host().calls.clear();
        EXPECT_EQ(d.cutItem(TTItem::BOMB, c.cut), c.ok);
        EXPECT_EQ(d.items[TTItem::BOMB], c.ownedAfter);
        EXPECT_EQ(d.levelItems[TTItem::BOMB], c.levelOnlyAfter);
        auto& calls = env.harness.host().calls;
        if (!c.ok) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, "das_call");
        // In JNI notation, two ints and a String with no result; the arguments below must keep
        // that order and those types.
        EXPECT_EQ(calls[0].signature, "(IILjava/lang/String;)V");
        // The reported count is the whole cut, 2 for instance, even when one of them came from the
        // level-only store.
        EXPECT_EQ(calls[0].args, (std::vector<engine::HostArg>{2, c.cut, std::string("BOMB")}));
    }
}

// The host's event channel names what was spent.
TEST_F(PlayerDataTest, CutItemReportsEachItemByItsName) {
    const std::pair<TTItem, const char*> cases[] = {
        {TTItem::TALISMAN, "TALISMAN"},
        {TTItem::BOMB, "BOMB"},
        {TTItem::SHOVEL, "SHOVEL"},
        {TTItem::STEP_5, "STEP_5"},
        {TTItem::ENERGY_SMALL, "ENERGY_SMALL"},
        {TTItem::ENERGY_BIG, "ENERGY_BIG"},
        {TTItem::ENERGY_HUGE, "ENERGY_HUGE"},
        {TTItem::ENERGY, "ENERGY"},
        {TTItem::GOLD, "GOLD"},
        {TTItem::CION, "CION"},
    };
    for (const auto& [item, name] : cases) {
        TTDataManager& d = data();
        d.items[item] = 5;
        env.harness.host().calls.clear();
        ASSERT_TRUE(d.cutItem(item, 1)) << name;
        auto& calls = env.harness.host().calls;
        ASSERT_EQ(calls.size(), 1u) << name;
        EXPECT_EQ(calls[0].args, (std::vector<engine::HostArg>{2, 1, std::string(name)}));
    }
}

TEST_F(PlayerDataTest, CutItemNamesUnknownItemsAll) {
    TTDataManager& d = data();
    // 77 is no named item, so the report falls back to ALL instead of failing.
    d.items[static_cast<TTItem>(77)] = 1;
    EXPECT_TRUE(d.cutItem(static_cast<TTItem>(77), 1));
    EXPECT_EQ(env.harness.host().calls.back().args[2], engine::HostArg(std::string("ALL")));
}

TEST_F(PlayerDataTest, TaskFlagsAndCounters) {
    TTDataManager& d = data();
    // Task numbers count from 1, so task 2 is entry 1 and task 14 entry 13.
    d.setTaskAwarded(BASIC_TASK, 2, true);
    d.setTaskAwarded(static_cast<TaskKind>(3), 14, true);  // any kind but basic: the daily list
    d.setTaskAwarded(BASIC_TASK, 6, true);                 // out of range: ignored
    EXPECT_TRUE(d.basicTaskAwarded[1]);
    EXPECT_TRUE(d.dailyTaskAwarded[13]);
    EXPECT_FALSE(d.haveTaskAwarded(BASIC_TASK, 6));
    d.addDailyTaskCount(TaskType::USE_ITEM, 2);
    d.addDailyTaskCount(TaskType::USE_ITEM, 3);
    EXPECT_EQ(d.getDailyTaskCount(TaskType::USE_ITEM), 5);
}

TEST_F(PlayerDataTest, ResetDailyTaskClearsTheDayAndKeepsTheRest) {
    TTDataManager& d = data();
    d.addDailyTaskCount(TaskType::WIN_LEVEL, 4);
    d.setTaskAwarded(DAILY_TASK, 3, true);
    d.setTaskAwarded(BASIC_TASK, 3, true);
    d.dailyTaskPoint = 90;
    d.dailyPointAwarded[2] = true;
    d.resetDailyTask();
    EXPECT_EQ(d.getDailyTaskCount(TaskType::WIN_LEVEL), 0);
    EXPECT_FALSE(d.haveTaskAwarded(DAILY_TASK, 3));
    EXPECT_TRUE(d.haveTaskAwarded(BASIC_TASK, 3));
    EXPECT_EQ(d.dailyTaskPoint, 0);
    EXPECT_FALSE(d.dailyPointAwarded[2]);
    // The reset works in memory and writes nothing, so a caller who wants it kept has to save.
    EXPECT_FALSE(std::filesystem::exists(env.profilePath()));
}

TEST_F(PlayerDataTest, RoleFileNames) {
    const std::pair<int, const char*> cases[] = {{1, "LevelSelect/roleSelect.png"},
                                                 {2, "LevelSelect/bolko.png"},
                                                 {3, "LevelSelect/mirel.png"},
                                                 {4, ""},
                                                 {0, ""}};
    for (auto [role, file] : cases)
        EXPECT_EQ(data().getRoleFileName(role), file);
}

TEST_F(PlayerDataTest, ItemNamesComeFromTheTableAndUnknownOnesAreAdded) {
    TTDataManager& d = data();
    EXPECT_EQ(d.getItemName(TTItem::BOMB), "Bomb");
    EXPECT_EQ(d.getItemName(static_cast<TTItem>(55)), "");
    // The lookup inserts an empty name for an unknown item, so reading changes the map's size.
    EXPECT_EQ(d.itemNames.count(static_cast<TTItem>(55)), 1u);
}

TEST_F(PlayerDataTest, SaveDataRoundTripsEveryMember) {
    // Values are set away from their defaults, since a member left out of saving would otherwise
    // come back looking right. Levels 1 and 60 cover both ends of the range.
    TTDataManager& d = data();
    d.items[TTItem::TALISMAN] = 3;
    d.items[TTItem::GOLD] = 999;
    d.setLevelStar(1, 3);
    d.setLevelStar(60, 2);
    d.addDailyTaskCount(TaskType::REMOVE_OBSTACLE, 17);
    d.setTaskAwarded(BASIC_TASK, 5, true);
    d.setTaskAwarded(DAILY_TASK, 1, true);
    d.setCurMaxLevel(42);
    d.setCurRole(2);
    d.roleUnlocked[1] = true;
    d.dailyTaskPoint = 30;
    d.dailyPointAwarded[0] = true;
    d.musicOn = false;
    d.lastLoginDate = "2024-02-05 08:00:00";
    d.energyTimeStart = 123456;
    d.levelAwardedGift[59] = true;
    d.guideSkill = true;
    d.levelItems[TTItem::BOMB] = 2;  // never saved
    d.saveData();

    // d is dangling from here on, so the checks go through r.
    TTDataManager& r = reload();
    EXPECT_EQ(r.items[TTItem::TALISMAN], 3);
    EXPECT_EQ(r.items[TTItem::GOLD], 999);
    EXPECT_EQ(r.getLevelStar(1), 3);
    EXPECT_EQ(r.getLevelStar(60), 2);
    EXPECT_EQ(r.getDailyTaskCount(TaskType::REMOVE_OBSTACLE), 17);
    EXPECT_TRUE(r.haveTaskAwarded(BASIC_TASK, 5));
    EXPECT_TRUE(r.haveTaskAwarded(DAILY_TASK, 1));
    EXPECT_EQ(r.getCurMaxLevel(), 42);
    EXPECT_EQ(r.getCurRole(), 2);
    EXPECT_TRUE(r.roleUnlocked[1]);
    EXPECT_EQ(r.dailyTaskPoint, 30);
    EXPECT_TRUE(r.dailyPointAwarded[0]);
    EXPECT_FALSE(r.musicOn);
    EXPECT_TRUE(r.soundOn);
    EXPECT_EQ(r.lastLoginDate, "2024-02-05 08:00:00");
    EXPECT_EQ(r.energyTimeStart, 123456);
    EXPECT_TRUE(r.levelAwardedGift[59]);
    EXPECT_TRUE(r.guideSkill);
    EXPECT_EQ(r.getItemNumber(TTItem::BOMB), 0);
}

TEST_F(PlayerDataTest, SaveDataWritesTheSameFileAsItsSequenceOfSets) {
    env.writeProfile(R"({"firstSaveData":1,"star_2":1,"free_turn_done":1})");
    TTDataManager& d = data();
    d.setLevelStar(2, 3);
    d.items[TTItem::SHOVEL] = 2;
    d.lastLoginDate = "2024-01-05 10:00:00";
    DTCfgFile* cfg = DTCfgFile::defaultConfigure();
    // Both ways start from the same profile and must end byte for byte alike: writePlayerData sets
    // the keys one at a time, saveData writes them together.
    player_keys::writePlayerData(d, *cfg);
    std::string oneByOne = env.readProfile();

    // Puts the starting profile back, otherwise saveData would only repeat values already in the
    // file.
    env.writeProfile(R"({"firstSaveData":1,"star_2":1,"free_turn_done":1})");
    d.saveData();
    EXPECT_EQ(env.readProfile(), oneByOne);
    // Keys other parts own keep their place; star_2 is updated in place.
    EXPECT_EQ(oneByOne.rfind(R"({"firstSaveData":1,"star_2":3,"free_turn_done":1,"item_1":0,)", 0), 0u);
}

// Counts the files renamed into the profile directory while fn runs.
int renamesDuring(const std::string& dir, const std::function<void()>& fn) {
    // Non-blocking, so read() fails once the queued events are used up and the loop ends; a
    // blocking one would hang there.
    int fd = inotify_init1(IN_NONBLOCK);
    int watch = inotify_add_watch(fd, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    fn();
    int renames = 0;
    // The buffer is read as inotify_event structures, so it needs their alignment.
    alignas(inotify_event) char buf[65536];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + n;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            // Closed files are watched too, but a file moved into the directory is what counts as
            // a save.
            if (event->mask & IN_MOVED_TO) ++renames;
            // Events vary in length: each is followed by len bytes of name, padding included.
            p += sizeof(inotify_event) + event->len;
        }
    }
    inotify_rm_watch(fd, watch);
    close(fd);
    return renames;
}

TEST_F(PlayerDataTest, SaveDataWritesTheProfileOnce) {
    TTDataManager& d = data();
    d.saveData();  // the file exists, as after the first run
    // Exactly one rename means the file is replaced once, as a whole. Setting keys one at a time
    // replaces it over 100 times, as the next check shows.
    EXPECT_EQ(renamesDuring(env.harness.writablePath(), [&] { d.saveData(); }), 1);
    EXPECT_GT(renamesDuring(env.harness.writablePath(),
                            [&] { player_keys::writePlayerData(d, *DTCfgFile::defaultConfigure()); }),
              100);
}

TEST_F(PlayerDataTest, SaveItemDataWritesOneItemOrAll) {
    TTDataManager& d = data();
    d.items[TTItem::BOMB] = 5;
    d.saveItemData(TTItem::BOMB);
    // Only the named item is written, although the others have counts in memory.
    EXPECT_EQ(env.readProfile(), R"({"item_2":5})");
    d.items[TTItem::GOLD] = 7;
    // ALL writes the lot. item_2 keeps its first place because its key already exists, and the
    // other keys follow it in ascending order.
    d.saveItemData(TTItem::ALL);
    EXPECT_EQ(env.readProfile(), R"({"item_2":5,"item_1":0,"item_3":0,"item_4":0,"item_5":0,"item_6":0,)"
                                 R"("item_7":0,"item_8":30,"item_100":7,"item_1000":0})");
}

class LevelAwardTest : public ::testing::Test {
protected:
    GameTestEnv env{assetsAt(testing_support::fixturePath("tables"))};
};

TEST_F(LevelAwardTest, SumsTheStarFilesNewlyEarned) {
    // Going from 1 star to 3 adds the 2-star and 3-star files. The 3-star file gives 30 gold for
    // level 5, so 20 gold and the 5 energy come from the 2-star one.
    TTDataManager& d = *TTDataManager::getInstance();
    // Only the first row for the level counts (the second level-5 row of the 2-star file is ignored).
    EXPECT_EQ(d.getLevelAward(5, 1, 3), (ItemCounts{{TTItem::GOLD, 50}, {TTItem::ENERGY, 5}}));
    EXPECT_EQ(d.getLevelAward(5, 0, 1), (ItemCounts{{TTItem::GOLD, 10}}));
    // No star newly earned, whether equal or fewer than before, means no award.
    EXPECT_TRUE(d.getLevelAward(5, 3, 3).empty());
    EXPECT_TRUE(d.getLevelAward(5, 2, 1).empty());
    EXPECT_TRUE(d.getLevelAward(7, 0, 3).empty());
}

TEST_F(LevelAwardTest, TaskAwardOfAMissingTaskIsEmptyAndKept) {
    TTDataManager& d = *TTDataManager::getInstance();
    EXPECT_EQ(d.getTaskAward(DAILY_TASK, 3),
              (ItemCounts{{TTItem::GOLD, 50}, {TTItem::BOMB, 1}, {TTItem::SHOVEL, 4}}));
    EXPECT_TRUE(d.getTaskAward(DAILY_TASK, 12).empty());
    // As with item names, the lookup leaves an empty entry behind.
    EXPECT_EQ(d.dailyTaskAwards.count(12), 1u);
    EXPECT_EQ(d.getTaskAward(BASIC_TASK, 1), (ItemCounts{{TTItem::GOLD, 200}}));
}

}  // namespace
