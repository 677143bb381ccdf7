/*
 * Plays the prize wheel by tapping its widgets and checks what the player gets, when it shows and
 * how often sectors come up. A spin takes a draw from the process-wide generator, sectorForDraw
 * turns it into a sector, and the prize goes into the player data at once. The turn and the flying
 * coin then follow in game time, which the tests advance by hand. A test that needs a known sector
 * calls seedFor right before the tap, since another draw in between would shift the result.
 */
#include "game/world/TurnTableLayer.h"

#include <gtest/gtest.h>

#include <map>

#include "../DialogStage.h"
#include "engine/base/Random.h"
#include "engine/ui/TextAtlas.h"

using engine::ProcessRandom;
using engine::ui::seekWidgetByName;
using engine::ui::Widget;

namespace {

class WheelTest : public game_testing::DialogTest {
protected:
    Widget* widget(TurnTableLayer* wheel, const std::string& name) {
        return seekWidgetByName(wheel->rootLayout, name);
    }
    // Reads the label the player sees, which lags behind getItemNumber while a coin is flying.
    std::string bottomGold(TurnTableLayer* wheel) {
        Widget* slot = widget(wheel, "item_100");
        return static_cast<engine::ui::TextAtlas*>(slot->getChildByName("number"))->getString();
    }
    // Seeds the process generator so that the next spin lands on `sector`.
    static void seedFor(int sector) {
        // Tries seeds from 1 up, and would not end for a sector that no draw reaches.
        for (long seed = 1;; ++seed) {
            ProcessRandom::seed(seed);
            if (TurnTableLayer::sectorForDraw(ProcessRandom::next() % 100) != sector) continue;
            // The trial draw used up the first number, so the same seed is set again for the spin
            // to get it.
            ProcessRandom::seed(seed);
            return;
        }
    }
};

TEST(WheelDraw, DrawsMapToSectorsAtTheBounds) {
    // Draws at the ends of the ranges: 32 to 71 give sector 7, which is 40 chances in 100.
    const std::map<long, int> cases = {{0, 2},  {5, 2},  {6, 3},  {13, 3}, {14, 4},  {31, 6}, {32, 7},
                                       {71, 7}, {72, 8}, {74, 8}, {75, 9}, {95, 10}, {99, 10}};
    for (auto [r, sector] : cases)
        EXPECT_EQ(TurnTableLayer::sectorForDraw(r), sector) << r;
    // Draws are taken modulo 100, so 99 is the highest and 100 belongs to no sector.
    EXPECT_EQ(TurnTableLayer::sectorForDraw(100), -1);
}

TEST_F(WheelTest, TenThousandSpinsFollowTheChances) {
    auto* wheel = stage.show(TurnTableLayer::create(false));
    ProcessRandom::seed(2024);
    std::map<int, int> hits;
    int gold = data->getItemNumber(TTItem::GOLD);
    int expectedGold = gold;
    for (int i = 0; i < 10000; ++i) {
        int sector = wheel->runTable();
        ++hits[sector];
        // at() throws for a sector missing from the table, so such a spin fails the test here.
        auto prize = TurnTableLayer::prizeTable().at(sector);
        expectedGold += prize.count(TTItem::GOLD) ? prize.at(TTItem::GOLD) : 0;
    }
    // Expected hits are a sector's draws times 100: 40 draws for sector 7, 20 for sector 9, and 8
    // (6 to 13) for sector 3. The fixed seed makes the counts repeatable.
    EXPECT_NEAR(hits[7], 4000, 200);
    EXPECT_NEAR(hits[9], 2000, 150);
    EXPECT_NEAR(hits[3], 800, 100);
    EXPECT_EQ(hits[1], 0);
    EXPECT_EQ(hits[-1], 0);
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), expectedGold);
}

TEST_F(WheelTest, ASpunPrizeIsKeptWhenTheGameEndsBeforeTheNextSave) {
    auto* wheel = stage.show(TurnTableLayer::create(true));
    seedFor(7);
    stage.tap(wheel->rootLayout, "bt_free");
    // No game time has passed since the tap, so the gold survives only if the spin itself stored
    // it.
    game_testing::resetGameSingletons();
    data = TTDataManager::getInstance();
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 20);
}

TEST_F(WheelTest, PrizeComesAtOnceAndTheBottomCountWhenTheCoinArrives) {
    auto* wheel = stage.show(TurnTableLayer::create(false));
    EXPECT_EQ(bottomGold(wheel), "0");
    seedFor(7);
    stage.tap(wheel->rootLayout, "bt_sure");
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 20);
    EXPECT_FALSE(widget(wheel, "bt_sure")->isBright());
    EXPECT_FALSE(widget(wheel, "bt_close")->isBright());

    // Dimmed while it turns: the close button does nothing.
    stage.tap(wheel->rootLayout, "bt_close");
    EXPECT_EQ(wheel->getParent(), stage.scene);

    env.harness.advance(3.0);
    EXPECT_NEAR(widget(wheel, "body")->getRotation(), TurnTableLayer::stopAngle(7), 0.01);
    // A sector spans 36 degrees, so sector 7 rests at 360 - 216 = 144 beyond the full turns.
    EXPECT_EQ(std::fmod(TurnTableLayer::stopAngle(7), 360.0f), 360.0f - 36.0f * 6);
    EXPECT_TRUE(widget(wheel, "bt_sure")->isBright());
    EXPECT_EQ(bottomGold(wheel), "0") << "the coin is still flying";
    env.harness.advance(0.9);
    EXPECT_EQ(bottomGold(wheel), "0");
    // This reaches 4.1 seconds after the tap; at 3.9 the count still had to be 0.
    env.harness.advance(0.2);
    EXPECT_EQ(bottomGold(wheel), "20");

    stage.tap(wheel->rootLayout, "bt_close");
    EXPECT_EQ(wheel->getParent(), nullptr);
}

TEST_F(WheelTest, FreeModeGivesOneSpin) {
    auto* wheel = stage.show(TurnTableLayer::create(true));
    EXPECT_TRUE(widget(wheel, "bt_free")->isVisible());
    EXPECT_FALSE(widget(wheel, "bt_sure")->isVisible());
    stage.tap(wheel->rootLayout, "bt_free");
    // Long enough for the turn and the coin, so a free button still dim here is used up, not
    // waiting.
    env.harness.advance(4.5);
    EXPECT_FALSE(widget(wheel, "bt_free")->isBright());
    EXPECT_FALSE(widget(wheel, "bt_sure")->isVisible());
    EXPECT_TRUE(widget(wheel, "bt_close")->isBright());

    auto* paid = stage.show(TurnTableLayer::create(false));
    EXPECT_FALSE(widget(paid, "bt_free")->isVisible());
    EXPECT_TRUE(widget(paid, "bt_sure")->isVisible());
}

TEST_F(WheelTest, TheCoverRestartsASpin) {
    auto* wheel = stage.show(TurnTableLayer::create(false));
    seedFor(7);
    stage.tap(wheel->rootLayout, "bt_sure");
    env.harness.advance(1.5);
    EXPECT_GT(widget(wheel, "body")->getRotation(), 1000);
    seedFor(9);
    stage.tap(wheel->rootLayout, "cover");
    // Both spins pay: 20 from the first and 50 from the second.
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 70);
    EXPECT_LT(widget(wheel, "body")->getRotation(), 1000) << "the wheel starts again from the top";

    // The first spin never lands: buttons stay dimmed past its end.
    env.harness.advance(2.0);
    // This is 3.5 seconds after the first tap but only 2 after the second.
    EXPECT_FALSE(widget(wheel, "bt_sure")->isBright());
    env.harness.advance(1.1);
    EXPECT_NEAR(widget(wheel, "body")->getRotation(), TurnTableLayer::stopAngle(9), 0.01);
    EXPECT_TRUE(widget(wheel, "bt_sure")->isBright());
    env.harness.advance(1.1);
    EXPECT_EQ(bottomGold(wheel), "70");
}

TEST_F(WheelTest, LightsBlinkInTurns) {
    auto* wheel = stage.show(TurnTableLayer::create(false));
    auto light = [&](int i) { return widget(wheel, "starbg_" + std::to_string(i))->getChildByName("star"); };
    EXPECT_TRUE(light(1)->isVisible());
    EXPECT_FALSE(light(2)->isVisible());
    // Just past half a second the odd and even lamps have swapped; another half second swaps them
    // back.
    env.harness.advance(0.52);
    EXPECT_FALSE(light(1)->isVisible());
    EXPECT_TRUE(light(2)->isVisible());
    env.harness.advance(0.5);
    EXPECT_TRUE(light(19)->isVisible());
    EXPECT_FALSE(light(20)->isVisible());
}

}  // namespace
