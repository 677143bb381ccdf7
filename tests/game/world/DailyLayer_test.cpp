/*
 * Checks the sign-in calendar: which day can be signed, what it grants, and what is written to the
 * profile. A test sets the date, prepares earlier signings with signDays, opens the dialog and
 * reads the result from the day widgets, where a bright day can be signed and a check marks a
 * signed one. Signing stores the day of the year and the year, and the next opening compares them
 * with the current date to continue, start again or refuse. The profile and the item counts are
 * shared between dialogs, so opening a second one shows what the first one saved.
 */
#include "game/world/DailyLayer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DialogStage.h"
#include "engine/base/Clock.h"
#include "engine/ui/Widget.h"

namespace {

class SignInTest : public game_testing::DialogTest {
protected:
    DTCfgFile* cfg = DTCfgFile::defaultConfigure();

    // Noon on day `yday` (counted from 0) of `year`.
    void setDay(int yday, int year = 2024) {
        std::string jan1 = std::to_string(year) + "-01-01 12:00:00";
        // Day 100 of 2024 is noon on 10 April. Starting from noon leaves room for an hour's clock
        // change without slipping into a neighbouring date.
        env.harness.clock().set(engine::clock::parseLocal(jan1.c_str()) + yday * 86400);
    }
    DailyLayer* open(int yday, int year = 2024) {
        // The date has to be set first, because the dialog works out its state from the clock when
        // it is created.
        setDay(yday, year);
        return stage.show(DailyLayer::create());
    }
    engine::ui::Widget* day(DailyLayer* dialog, int d) {
        return engine::ui::seekWidgetByName(dialog->rootLayout, "day_" + std::to_string(d));
    }
    std::set<int> brightDays(DailyLayer* dialog) {
        // The tests compare the whole set, so a second bright day fails them just as a missing one
        // does.
        std::set<int> bright;
        for (int d = 1; d <= DailyLayer::kDays; ++d)
            if (day(dialog, d)->isBright()) bright.insert(d);
        return bright;
    }
    bool checkShown(DailyLayer* dialog, int d) {
        return day(dialog, d)->getChildByName("check")->isVisible();
    }
    // A year of 0 leaves "lastday_year" out, as in a profile from before it was kept.
    void signDays(int upTo, int lastday, int year = 0) {
        // Flags are only set here, never cleared, so a loop over several cases has to clear the
        // configuration before it calls this.
        for (int d = 1; d <= upTo; ++d)
            cfg->setBoolForKey(("day_" + std::to_string(d) + "_signed").c_str(), true);
        cfg->setIntegerForKey("lastday", lastday);
        if (year) cfg->setIntegerForKey("lastday_year", year);
    }
};

TEST_F(SignInTest, AFreshProfileSignsDayOneOnceADay) {
    DailyLayer* dialog = open(100);
    EXPECT_EQ(brightDays(dialog), std::set<int>{1});
    stage.tap(day(dialog, 1));
    EXPECT_EQ(data->getItemNumber(TTItem::SHOVEL), 1);
    // Day 1 of the calendar is signed on day 100 of the year: the flag carries the first number,
    // "lastday" the second.
    EXPECT_EQ(cfg->getIntegerForKey("lastday"), 100);
    EXPECT_EQ(dialog->getParent(), nullptr);

    dialog = open(100);
    // Day 2 stays dark until the date changes, even though day 1 is done.
    EXPECT_EQ(brightDays(dialog), std::set<int>{});
    EXPECT_TRUE(checkShown(dialog, 1));
    stage.tap(day(dialog, 2));  // dimmed: nothing happens
    EXPECT_EQ(dialog->getParent(), stage.scene);
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 0);
}

// The day is written at once, so its reward must be too: a game ended before
// the next save would otherwise keep the day signed and lose what it gave.
TEST_F(SignInTest, ASignedDayKeepsItsRewardAcrossARestart) {
    stage.tap(day(open(100), 1));
    // The old singletons are gone after this, so both pointers have to be fetched again before
    // they are used; what the new ones know comes from the saved profile.
    game_testing::resetGameSingletons();
    data = TTDataManager::getInstance();
    cfg = DTCfgFile::defaultConfigure();
    EXPECT_EQ(data->getItemNumber(TTItem::SHOVEL), 1);
    EXPECT_EQ(brightDays(open(100)), std::set<int>{});
}

TEST_F(SignInTest, AFreshProfileOnTheFirstOfJanuaryCanSign) {
    // "lastday" is missing, not 0: nothing was signed on day 0.
    DailyLayer* dialog = open(0);
    EXPECT_EQ(brightDays(dialog), std::set<int>{1});
    stage.tap(day(dialog, 1));
    EXPECT_EQ(data->getItemNumber(TTItem::SHOVEL), 1);
    // The default of -1 tells a stored 0 from a missing key, which a default of 0 would not.
    EXPECT_EQ(cfg->getIntegerForKey("lastday", -1), 0);
    EXPECT_EQ(brightDays(open(0)), std::set<int>{});
}

TEST_F(SignInTest, TheNextDayContinuesAGapStartsAgain) {
    struct Case {
        int signedUpTo, lastday, today;
        std::set<int> bright;
    };
    // With 3 days signed on day 100, opening on day 101 offers day 4, while opening on day 103
    // drops the flags and offers day 1 again.
    const Case cases[] = {
        {3, 100, 101, {4}},                      // the next day
        {3, 100, 103, {1}},                      // two days missed: flags reset
        {6, 200, 201, {7}}, {7, 201, 202, {7}},  // day 7 repeats while no day is missed
        {7, 201, 203, {1}}, {1, 365, 0, {2}},    // across the year end: no gap
    };
    for (const Case& c : cases) {
        // Without this, flags of the case before would still count: the third case signs six days,
        // and a later case that signs one would find them.
        cfg->clear();
        signDays(c.signedUpTo, c.lastday);
        // A last day greater than today means the year has turned, so the dialog is opened in
        // 2025. No year is stored here, and day 365 followed by day 0 must still count as
        // consecutive.
        DailyLayer* dialog = open(c.today, c.lastday > c.today ? 2025 : 2024);
        EXPECT_EQ(dialog->today, c.today);
        EXPECT_EQ(brightDays(dialog), c.bright)
            << "signed 1.." << c.signedUpTo << " on " << c.lastday << ", opened on " << c.today;
        dialog->removeFromParent();
    }
}

TEST_F(SignInTest, TheGapCountsWholeDatesAcrossYears) {
    struct Case {
        int signedUpTo, lastday, lastYear, today, year;
        std::set<int> bright;
    };
    // Day numbers alone would mislead here. Day 360 of 2024 is 26 December and day 5 of 2025 is 6
    // January, which leaves ten days between them, and 100 followed by 101 is no next day when two
    // years lie in between.
    const Case cases[] = {
        {1, 365, 2024, 0, 2025, {2}},    // 31 December to 1 January: the next day
        {3, 360, 2024, 5, 2025, {1}},    // ten days missed across the year end
        {3, 100, 2024, 100, 2025, {1}},  // the same day of the year, a year later
        {3, 100, 2024, 101, 2026, {1}},  // "the next day", two years later
    };
    for (const Case& c : cases) {
        cfg->clear();
        signDays(c.signedUpTo, c.lastday, c.lastYear);
        DailyLayer* dialog = open(c.today, c.year);
        EXPECT_EQ(brightDays(dialog), c.bright) << "signed 1.." << c.signedUpTo << " on " << c.lastday << "/"
                                                << c.lastYear << ", opened on " << c.today << "/" << c.year;
        dialog->removeFromParent();
    }
}

TEST_F(SignInTest, SigningKeepsTheYear) {
    stage.tap(day(open(20, 2025), 1));
    EXPECT_EQ(cfg->getIntegerForKey("lastday_year", 0), 2025);
    // The same day number a year later is neither "already signed" nor "the next day", so the
    // calendar starts again at day 1.
    EXPECT_EQ(brightDays(open(20, 2026)), std::set<int>{1});
}

TEST_F(SignInTest, DaySevenGivesItsRewardsAndShowsItsMarkOnlyThatDay) {
    signDays(6, 200);
    DailyLayer* dialog = open(201);
    // Day 7 has no check before it is signed, although the six days before it do.
    EXPECT_FALSE(checkShown(dialog, 7));
    EXPECT_TRUE(checkShown(dialog, 6));
    stage.tap(day(dialog, 7));
    EXPECT_EQ(data->getItemNumber(TTItem::STEP_5), 2);
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 200);
    EXPECT_EQ(data->getItemNumber(TTItem::ENERGY_BIG), 2);
    EXPECT_TRUE(checkShown(open(201), 7));
    // On the following day the mark is gone because day 7 can be signed again.
    EXPECT_FALSE(checkShown(open(202), 7));
}

TEST_F(SignInTest, TheBundleGrantsDaysOneToSixAndLeavesTheCalendar) {
    DailyLayer* dialog = open(50);
    stage.tap(dialog->rootLayout, "bt_bundle");
    EXPECT_EQ(dialog->getParent(), nullptr);
    // One entry for each of the days one to six, in that order; day seven's larger reward is not
    // part of the bundle.
    const std::pair<TTItem, int> expected[] = {{TTItem::SHOVEL, 1},     {TTItem::GOLD, 200},
                                               {TTItem::TALISMAN, 1},   {TTItem::STEP_5, 1},
                                               {TTItem::ENERGY_BIG, 1}, {TTItem::ENERGY_HUGE, 1}};
    for (auto [item, count] : expected)
        EXPECT_EQ(data->getItemNumber(item), count) << static_cast<int>(item);
    // The bundle writes no date, so the calendar behaves as if nothing had been signed and day 1
    // can still be taken.
    EXPECT_EQ(cfg->getIntegerForKey("lastday", -1), -1);
    EXPECT_EQ(brightDays(open(50)), std::set<int>{1});
}

// Gold at the most an int holds plus a day's 200 would wrap negative and be written so.
TEST_F(SignInTest, ADaysGoldStopsAtTheCeiling) {
    // Written straight into the map to start above the ceiling, which a grant through addItem
    // would not allow.
    data->items[TTItem::GOLD] = 2147483647;
    signDays(1, 100);
    stage.tap(day(open(101), 2));
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), kMaxItemCount);
    // The saved value matters as much as the one in memory, since it is what the next start reads.
    EXPECT_EQ(cfg->getIntegerForKey("item_100", -1), kMaxItemCount);
}

TEST_F(SignInTest, TheBundleButtonSitsOnTheBoard) {
    DailyLayer* dialog = open(50);
    engine::Node* button = engine::ui::seekWidgetByName(dialog->rootLayout, "bt_bundle");
    engine::Node* board = engine::ui::seekWidgetByName(dialog->rootLayout, "board");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(board, nullptr);
    // Button and board may have different parents, so their corners are compared in world space.
    // The pair is the lower left corner, then the upper right.
    auto corners = [](engine::Node* n) {
        engine::Size size = n->getContentSize();
        return std::pair(n->convertToWorldSpace(engine::Vec2()),
                         n->convertToWorldSpace(engine::Vec2(size.width, size.height)));
    };
    auto [low, high] = corners(button);
    auto [boardLow, boardHigh] = corners(board);
    EXPECT_GE(low.x, boardLow.x);
    EXPECT_GE(low.y, boardLow.y) << "the button hangs below the board";
    EXPECT_LE(high.x, boardHigh.x);
    EXPECT_LE(high.y, boardHigh.y);
}

TEST_F(SignInTest, CloseLeavesEverything) {
    DailyLayer* dialog = open(10);
    stage.tap(dialog->rootLayout, "bt_close");
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(data->getItemNumber(TTItem::SHOVEL), 0);
    // Closing neither signs the day nor uses it up, so opening again on the same date still offers
    // day 1.
    EXPECT_EQ(brightDays(open(10)), std::set<int>{1});
}

}  // namespace
