/*
 * Feeds small XML fixtures to the data_tables readers and compares the maps they return, so the
 * expected values come from the fixture directory that the test environment serves as assets.
 * TablesTest points at readable tables; the last test points at broken ones and swaps the log sink
 * to see what is reported.
 */
#include "game/data/DataTables.h"

#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "engine/base/Log.h"

using data_tables::ItemCounts;
using game_testing::assetsAt;
using game_testing::GameTestEnv;

namespace {

class TablesTest : public ::testing::Test {
protected:
    GameTestEnv env{assetsAt(testing_support::fixturePath("tables"))};
};

TEST_F(TablesTest, TaskRowsWithoutIdBelongToThePreviousTask) {
    data_tables::TaskAwards daily = data_tables::readTaskAwards("data/task_daily.xml");
    EXPECT_EQ(daily[3], (ItemCounts{{TTItem::GOLD, 50}, {TTItem::BOMB, 1}, {TTItem::SHOVEL, 4}}));
    // A repeated (id, award) keeps the last number.
    EXPECT_EQ(daily[7], (ItemCounts{{TTItem::TALISMAN, 2}}));
    // "award" resets to 0 before each row.
    EXPECT_EQ(daily[9], (ItemCounts{{static_cast<TTItem>(0), 6}}));
    // Before any "id" the task is 0.
    data_tables::TaskAwards basic = data_tables::readTaskAwards("data/task_basic.xml");
    // Rows that precede the first id are filed under key 0, so they don't leak into task 1, which
    // keeps its own 200 gold.
    EXPECT_EQ(basic[0], (ItemCounts{{TTItem::GOLD, 10}}));
    EXPECT_EQ(basic[1], (ItemCounts{{TTItem::GOLD, 200}}));
}

TEST_F(TablesTest, ItemNamesCarryTheirIdOverAndDecodeEntities) {
    auto names = data_tables::readItemNames("data/item_name.xml");
    EXPECT_EQ(names[TTItem::BOMB], "Boom");
    EXPECT_EQ(names[TTItem::GOLD], "Gold & more");
    EXPECT_EQ(names[TTItem::SHOVEL], "");
}

TEST_F(TablesTest, KeyedTextsSkipRowsWithoutKey) {
    auto texts = data_tables::readKeyedTexts("data/language.xml", "name", "text");
    // Comparing whole maps also proves that rows lacking the key left no entry. An empty text
    // still gets one, and spaces around a text are kept.
    EXPECT_EQ(texts, (std::map<std::string, std::string>{{"hello", "  Hello, berry!  "}, {"empty", ""}}));
    auto sounds = data_tables::readKeyedTexts("data/sound_config.xml", "key", "file_name");
    EXPECT_EQ(sounds, (std::map<std::string, std::string>{{"tap_button", "sound/tap.wav"}, {"silent", ""}}));
}

TEST_F(TablesTest, SkillPointComesFromTheFirstMatchingRow) {
    const std::pair<int, int> cases[] = {{1, 30}, {2, 0}, {3, 50}, {4, 0}};
    for (auto [role, point] : cases)
        EXPECT_EQ(data_tables::readSkillPoint("data/skill_point.xml", role), point) << role;
}

TEST_F(TablesTest, LevelAwardListEndsAtTheFirstMissingOrZeroAward) {
    // addLevelAward adds into the map it is given, so each level starts from an empty one.
    ItemCounts counts;
    data_tables::addLevelAward("data/level_award_3.xml", 5, counts);
    EXPECT_EQ(counts, (ItemCounts{{TTItem::GOLD, 30}}));
    ItemCounts zero;
    data_tables::addLevelAward("data/level_award_3.xml", 6, zero);
    // number_1 missing counts 0; award_2 = 0 ends the list.
    EXPECT_EQ(zero, (ItemCounts{{TTItem::BOMB, 0}}));
}

TEST(TablesFailureTest, MissingOrBrokenFilesGiveEmptyTablesWithALogLine) {
    GameTestEnv env{assetsAt(testing_support::fixturePath("broken_tables"))};
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(data_tables::readTaskAwards("data/task_daily.xml").empty());
    EXPECT_TRUE(data_tables::readKeyedTexts("data/language.xml", "name", "text").empty());
    EXPECT_TRUE(data_tables::readItemNames("data/item_name.xml").empty());
    // The sink captures the local lines by reference, and a failing ASSERT leaves the test at
    // once, so the previous sink has to be back before the next line.
    engine::setLogSink(previous);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("data/task_daily.xml"), std::string::npos);
}

}  // namespace
