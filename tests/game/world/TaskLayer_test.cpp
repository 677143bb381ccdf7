/*
 * Drives the task dialog through its widgets and checks both what the rows show and what the
 * player's data holds. A test first sets level stars or daily counts, then opens the dialog and
 * finds rows by task id inside the basic or the daily list. Tapping a row's button pays the reward
 * and changes the order at once, while the row's movement needs frames to run. Daily claims also
 * add points, which light up three tiers with gifts of their own. To see changed progress, the
 * tests close the dialog and open it again.
 */
#include "game/world/TaskLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogStage.h"
#include "LogCapture.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using engine::ui::seekWidgetByName;
using engine::ui::Widget;

namespace {

class TaskTest : public game_testing::DialogTest {
protected:
    TaskLayer* open() { return stage.show(TaskLayer::create()); }
    Widget* row(TaskLayer* dialog, const char* list, int id) {
        // The search starts from the named list because both lists have rows called "task_1" and
        // so on; from the root, the wrong list's row could be found.
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(seekWidgetByName(dialog->rootLayout, list));
        return dynamic_cast<Widget*>(scroll->getChildByName("task_" + std::to_string(id)));
    }
    Widget* basicRow(TaskLayer* d, int id) { return row(d, "scroll_basic", id); }
    Widget* dailyRow(TaskLayer* d, int id) { return row(d, "scroll_daily", id); }
    static std::string percent(Widget* w) {
        return static_cast<engine::ui::Text*>(seekWidgetByName(w, "percent"))->getString();
    }
    static bool rewarded(Widget* row) { return seekWidgetByName(row, "rewarded")->isVisible(); }
    // Tiers are numbered from 1 here, while data->dailyPointAwarded counts from 0, so tier 1 is
    // entry 0.
    Widget* tier(TaskLayer* d, int j) {
        Widget* top = seekWidgetByName(d->rootLayout, "panel_daily_top");
        return seekWidgetByName(top->getChildByName("target_" + std::to_string(j)), "award");
    }
    void showDaily(TaskLayer* d) {
        stage.tap(d->rootLayout, "button_daily");
        env.harness.advance(0.6);
    }
    // Collects the top daily row and lets its animation end.
    void collectTopDaily(TaskLayer* d) {
        // Takes whichever row stands first, so the caller must make sure that a ready one does.
        // The order changes with the claim, so repeated calls walk down the ready tasks.
        stage.tap(seekWidgetByName(dailyRow(d, d->dailyOrder.front()), "get_award"));
        env.harness.advance(1.1);
    }
};

TEST(TaskOrder, ReadyThenOpenThenCollected) {
    using P = TaskLayer::Progress;
    // Task 3 is past its target (5 of 3) and task 4 has a target of 0, so both are ready and come
    // first. Task 1 is still open, and task 2, already collected, goes last although its count is
    // full.
    EXPECT_EQ(
        TaskLayer::displayOrder({{1, 0, 3, false}, {2, 3, 3, true}, {3, 5, 3, false}, {4, 0, 0, false}}),
        (std::vector<int>{3, 4, 1, 2}));
    // Within one group the ids ascend, whatever order they came in.
    EXPECT_EQ(TaskLayer::displayOrder({P{2, 1, 1, true}, P{1, 1, 1, true}}), (std::vector<int>{1, 2}));
}

TEST_F(TaskTest, AFreshProfile) {
    TaskLayer* dialog = open();
    EXPECT_EQ(dialog->basicOrder, (std::vector<int>{1, 2, 3, 4, 5}));
    for (int id = 1; id <= 5; ++id) {
        // Visible but not bright means not yet collected and not yet ready. Collecting hides the
        // button and shows "rewarded" instead.
        Widget* get = seekWidgetByName(basicRow(dialog, id), "get_reward");
        EXPECT_FALSE(get->isBright()) << id;
        EXPECT_TRUE(get->isVisible()) << id;
        EXPECT_FALSE(rewarded(basicRow(dialog, id)));
    }
    EXPECT_EQ(percent(basicRow(dialog, 1)), "0/18");
    EXPECT_EQ(percent(seekWidgetByName(dialog->rootLayout, "panel_basic_top")), "0/180");
    // The layout's daily gifts (target 0) are ready at once; every counted task is open.
    EXPECT_EQ(dialog->dailyOrder, (std::vector<int>{3, 6, 10, 13, 1, 2, 4, 5, 7, 8, 9, 11, 12, 14}));
    EXPECT_EQ(percent(dailyRow(dialog, 5)), "0/20");
    for (int j = 1; j <= 3; ++j)
        EXPECT_FALSE(tier(dialog, j)->isBright()) << j;
    auto* bar = static_cast<engine::ui::LoadingBar*>(
        seekWidgetByName(seekWidgetByName(dialog->rootLayout, "panel_daily_top"), "bar"));
    EXPECT_EQ(bar->getPercent(), 0);
    EXPECT_TRUE(seekWidgetByName(dialog->rootLayout, "scroll_basic")->isVisible());
    EXPECT_FALSE(seekWidgetByName(dialog->rootLayout, "scroll_daily")->isVisible());
}

TEST_F(TaskTest, ABasicTaskOneStarShortThenReadyThenCollectedMovesLast) {
    // Five levels with 3 stars and one with 2 make 17, one short of the 18 that task 1 asks for.
    for (int level = 1; level <= 6; ++level)
        data->setLevelStar(level, level == 6 ? 2 : 3);
    TaskLayer* dialog = open();
    EXPECT_EQ(percent(basicRow(dialog, 1)), "17/18");
    EXPECT_FALSE(seekWidgetByName(basicRow(dialog, 1), "get_reward")->isBright());
    dialog->removeFromParent();

    data->setLevelStar(6, 3);
    dialog = open();
    EXPECT_EQ(percent(basicRow(dialog, 1)), "18/18");
    EXPECT_EQ(percent(seekWidgetByName(dialog->rootLayout, "panel_basic_top")), "18/180");
    Widget* get = seekWidgetByName(basicRow(dialog, 1), "get_reward");
    EXPECT_TRUE(get->isBright());
    stage.tap(get);
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 200);
    EXPECT_EQ(data->getItemNumber(TTItem::BOMB), 2);
    EXPECT_TRUE(data->haveTaskAwarded(BASIC_TASK, 1));
    EXPECT_TRUE(rewarded(basicRow(dialog, 1)));
    EXPECT_FALSE(get->isVisible());
    // The order is already new right after the tap; the rows on the screen catch up during the
    // frames below.
    EXPECT_EQ(dialog->basicOrder, (std::vector<int>{2, 3, 4, 5, 1}));

    env.harness.advance(0.5);
    EXPECT_NEAR(basicRow(dialog, 1)->getScaleY(), 0.5, 0.05) << "the row shrinks";
    env.harness.advance(0.6);
    // Rows stand 125 apart from 583 down. Task 1 is now fifth, 583 - 4 * 125 = 83, and task 5 is
    // fourth, 583 - 3 * 125 = 208.
    EXPECT_EQ(basicRow(dialog, 1)->getPosition(), engine::Vec2(242, 83));
    EXPECT_EQ(basicRow(dialog, 1)->getScaleY(), 1);
    EXPECT_NEAR(basicRow(dialog, 2)->getPositionY(), 583, 0.01);
    EXPECT_NEAR(basicRow(dialog, 5)->getPositionY(), 208, 0.01);
    dialog->removeFromParent();

    // A dialog built anew gets the same order from the stored awards, with no animation involved.
    EXPECT_EQ(open()->basicOrder, (std::vector<int>{2, 3, 4, 5, 1}));
}

TEST_F(TaskTest, ATaskWithoutARewardInItsTableIsNotUsedUp) {
    // A damaged task table reads as no rewards: collecting then would give nothing for good.
    for (int level = 1; level <= 6; ++level)
        data->setLevelStar(level, 3);
    // Two wins fill daily task 1 (2/2), so both taps below hit a ready task and can fail for no
    // reason but the empty tables.
    data->addDailyTaskCount(TaskType::WIN_LEVEL, 2);
    data->basicTaskAwards.clear();
    data->dailyTaskAwards.clear();
    TaskLayer* dialog = open();
    // Starts after the dialog is open, so the two lines counted below come from the two taps.
    testing_support::LogCapture log;
    Widget* basic = seekWidgetByName(basicRow(dialog, 1), "get_reward");
    stage.tap(basic);
    showDaily(dialog);
    Widget* daily = seekWidgetByName(dailyRow(dialog, 1), "get_award");
    stage.tap(daily);
    EXPECT_EQ(log.count("no reward in its table"), 2u) << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(data->haveTaskAwarded(BASIC_TASK, 1));
    EXPECT_FALSE(data->haveTaskAwarded(DAILY_TASK, 1));
    EXPECT_EQ(data->dailyTaskPoint, 0);
    EXPECT_TRUE(basic->isVisible());
    EXPECT_TRUE(daily->isVisible());
    // Task 1 has not moved to the end, so it can still be collected later.
    EXPECT_EQ(dialog->basicOrder.back(), 5);
}

TEST_F(TaskTest, DailyPointsFillTheTiers) {
    // A count of 100 for each type makes all 14 daily tasks ready, so collectTopDaily finds a
    // ready row on each of its 14 calls.
    for (int t = 0; t < kTaskTypeCount; ++t)
        data->taskCounts[static_cast<TaskType>(t)] = 100;
    TaskLayer* dialog = open();
    showDaily(dialog);
    EXPECT_FALSE(seekWidgetByName(dialog->rootLayout, "scroll_basic")->isVisible());
    struct Step {
        int collected;
        int points;
        bool tier1, tier2, tier3;
    };
    // A claim is worth 15 points. The steps sit on both sides of where a tier lights up: 15 and 30
    // for the first, 90 and 105 for the second, 195 and 210 for the third.
    const Step steps[] = {{1, 15, false, false, false}, {2, 30, true, false, false},
                          {6, 90, true, false, false},  {7, 105, true, true, false},
                          {13, 195, true, true, false}, {14, 210, true, true, true}};
    int collected = 0;
    for (const Step& step : steps) {
        // Step.collected is a running total, so only the difference is claimed: going from 2 to 6
        // takes four more claims.
        while (collected < step.collected) {
            collectTopDaily(dialog);
            ++collected;
        }
        EXPECT_EQ(data->dailyTaskPoint, step.points);
        EXPECT_EQ(tier(dialog, 1)->isBright(), step.tier1) << step.collected;
        EXPECT_EQ(tier(dialog, 2)->isBright(), step.tier2) << step.collected;
        EXPECT_EQ(tier(dialog, 3)->isBright(), step.tier3) << step.collected;
    }
    for (int id = 1; id <= 14; ++id)
        EXPECT_TRUE(data->haveTaskAwarded(DAILY_TASK, id)) << id;

    // A ready tier wiggles; collecting it gives its gold and shows its check.
    env.harness.advance(0.05);
    EXPECT_NE(tier(dialog, 1)->getRotation(), 0);
    int gold = data->getItemNumber(TTItem::GOLD);
    stage.tap(tier(dialog, 1));
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), gold + 50);
    EXPECT_TRUE(data->dailyPointAwarded[0]);
    EXPECT_FALSE(tier(dialog, 1)->isBright());
    EXPECT_EQ(tier(dialog, 1)->getRotation(), 0);
    EXPECT_TRUE(tier(dialog, 1)->getChildByName("check")->isVisible());
    // A second tap on a collected tier must pay nothing, so the gold stays at the same sum.
    stage.tap(tier(dialog, 1));
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), gold + 50);
}

TEST_F(TaskTest, TasksOneAndEightShareTheirCount) {
    data->addDailyTaskCount(TaskType::WIN_LEVEL, 3);
    TaskLayer* dialog = open();
    // The shown count stops at the target: three wins read 2/2 here but 3/5 for task 8.
    EXPECT_EQ(percent(dailyRow(dialog, 1)), "2/2");
    EXPECT_TRUE(seekWidgetByName(dailyRow(dialog, 1), "get_award")->isBright());
    EXPECT_EQ(percent(dailyRow(dialog, 8)), "3/5");
    EXPECT_FALSE(seekWidgetByName(dailyRow(dialog, 8), "get_award")->isBright());
    // Task 1 is now ready and has the lowest id, so it stands ahead of the gifts 3, 6, 10 and 13.
    EXPECT_EQ(dialog->dailyOrder.front(), 1);
}

TEST_F(TaskTest, ANewDayOpensTheDailyTasksAgain) {
    data->addDailyTaskCount(TaskType::WIN_LEVEL, 2);
    TaskLayer* dialog = open();
    showDaily(dialog);
    // The first call collects task 1 and the second the gift task 3, giving 2 * 15 = 30 points,
    // enough for tier 1.
    collectTopDaily(dialog);
    collectTopDaily(dialog);
    stage.tap(tier(dialog, 1));
    // Collecting a tier does not spend points: 30 remain after the tap.
    EXPECT_EQ(data->dailyTaskPoint, 30);
    dialog->removeFromParent();

    data->resetDailyTask();
    dialog = open();
    EXPECT_EQ(percent(dailyRow(dialog, 1)), "0/2");
    for (int id = 1; id <= 14; ++id)
        EXPECT_FALSE(rewarded(dailyRow(dialog, id))) << id;
    // Tier 1 was collected before the reset, so its check has to be gone as well as its light.
    for (int j = 1; j <= 3; ++j) {
        EXPECT_FALSE(tier(dialog, j)->isBright()) << j;
        EXPECT_FALSE(tier(dialog, j)->getChildByName("check")->isVisible()) << j;
    }
}

}  // namespace
