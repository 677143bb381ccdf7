/*
 * Tests the prize wheel from the random draw to the count shown at the bottom. A draw from 0 to 99
 * picks a sector, and its prize enters the player's data as soon as the spin starts. The wheel
 * then turns for three seconds with its buttons dimmed, and a coin flies about one more second
 * before the bottom count changes. Tests that need a known prize seed the shared generator just
 * before the tap, then advance frames to look at each stage.
 */
#include "game/world/TurnTableLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DialogStage.h"
#include "engine/base/Random.h"
#include "engine/ui/Text.h"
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
    std::string bottomGold(TurnTableLayer* wheel) {
        Widget* slot = widget(wheel, "item_100");
        return static_cast<engine::ui::TextAtlas*>(slot->getChildByName("number"))->getString();
    }
    // Seeds the process generator so that the next spin lands on `sector`.
    static void seedFor(int sector) {
        // Tries seeds from 1 upwards until one gives the wanted sector. The sector must be one
        // that a draw can reach, or the loop does not end.
        for (long seed = 1;; ++seed) {
            ProcessRandom::seed(seed);
            // This must stay the same draw as the spin's own, or the seed found here would lead to
            // another sector.
            if (TurnTableLayer::sectorForDraw(ProcessRandom::next() % 100) != sector) continue;
            // The trial used up the first number, so the same seed is set again. Nothing may draw
            // between this call and the spin.
            ProcessRandom::seed(seed);
            return;
        }
    }
};

TEST(WheelDraw, DrawsMapToSectorsAtTheBounds) {
    // The pairs pin the first and last draw of a sector: 6 to 13 are eight draws for sector 3, an
    // 8% chance, and 32 to 71 are forty for sector 7.
    const std::map<long, int> cases = {{0, 2},  {5, 2},  {6, 3},  {13, 3}, {14, 4},  {31, 6}, {32, 7},
                                       {71, 7}, {72, 8}, {74, 8}, {75, 9}, {95, 10}, {99, 10}};
    for (auto [r, sector] : cases)
        EXPECT_EQ(TurnTableLayer::sectorForDraw(r), sector) << r;
    // A draw past 99 belongs to no sector and gives -1.
    EXPECT_EQ(TurnTableLayer::sectorForDraw(100), -1);
}

TEST_F(WheelTest, TheRowOfCountsIsCentredInItsFrameAndTheWidestStaysOffItsRim) {
    auto* wheel = stage.show(TurnTableLayer::create(false));
    Widget* frame = widget(wheel, "bottom_bg");
    ASSERT_NE(frame, nullptr);
    // The frame's picture has a wooden rim of 17 of its 200 units on each side.
    constexpr float kRim = 17;
    auto worldX = [](engine::Node* n, float x) { return n->convertToWorldSpace(engine::Vec2(x, 0)).x; };
    // Frame and slots have their own coordinates, so the edges are compared in world space.
    float inner0 = worldX(frame, kRim), inner1 = worldX(frame, frame->getContentSize().width - kRim);
    float first = 0, last = 0;
    // The ids run from left to right, so the first and last centres measure the margins at both
    // ends.
    for (int id : {1, 2, 3, 4, 7, 100}) {
        Widget* slot = widget(wheel, "item_" + std::to_string(id));
        ASSERT_NE(slot, nullptr) << id;
        auto* number = static_cast<engine::ui::TextAtlas*>(slot->getChildByName("number"));
        // Nine digits stand for the widest count that has to fit.
        number->setString("999999999");
        // A bounding box is given in the parent's coordinates, which is why the slot, not the
        // number, converts it below.
        engine::Rect box = number->getBoundingBox();
        float left = worldX(slot, box.getMinX()), right = worldX(slot, box.getMaxX());
        EXPECT_GE(left, inner0) << "item_" << id;
        EXPECT_LE(right, inner1) << "item_" << id;
        float centre = worldX(slot, 0);
        if (id == 1) first = centre;
        last = centre;
    }
    EXPECT_NEAR(first - worldX(frame, 0), worldX(frame, frame->getContentSize().width) - last, 0.5f);
}

TEST_F(WheelTest, TenThousandSpinsFollowTheChances) {
    auto* wheel = stage.show(TurnTableLayer::create(false));
    // A fixed seed makes the hits the same on each run.
    ProcessRandom::seed(2024);
    std::map<int, int> hits;
    int gold = data->getItemNumber(TTItem::GOLD);
    int expectedGold = gold;
    for (int i = 0; i < 10000; ++i) {
        // Called directly, runTable pays the prize without waiting for the wheel, so no frames are
        // needed between spins.
        int sector = wheel->runTable();
        ++hits[sector];
        auto prize = TurnTableLayer::prizeTable().at(sector);
        expectedGold += prize.count(TTItem::GOLD) ? prize.at(TTItem::GOLD) : 0;
    }
    // The margins are nearly four standard deviations or more: for 4000 hits expected in 10000
    // spins one deviation is about 49, and 200 are allowed.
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
    // Drops the singletons without an explicit save, so the 20 gold can only come from what the
    // spin itself stored.
    game_testing::resetGameSingletons();
    // The fixture's pointer belongs to the manager from before the reset and has to be fetched
    // again.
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
    // The rotation keeps its full turns. Without them it is 360 - 36 * 6 = 144 degrees, since ten
    // sectors of 36 degrees make the circle and sector 7 lies six after sector 1.
    EXPECT_NEAR(widget(wheel, "body")->getRotation(), TurnTableLayer::stopAngle(7), 0.01);
    EXPECT_EQ(std::fmod(TurnTableLayer::stopAngle(7), 360.0f), 360.0f - 36.0f * 6);
    EXPECT_TRUE(widget(wheel, "bt_sure")->isBright());
    EXPECT_EQ(bottomGold(wheel), "0") << "the coin is still flying";
    // 3.9 s after the tap the coin is still in the air; at 4.1 s it has landed.
    env.harness.advance(0.9);
    EXPECT_EQ(bottomGold(wheel), "0");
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
    env.harness.advance(4.5);
    // By 4.5 s both the wheel and the prize are done, so the button is dim because the one free
    // spin is used, not because the wheel is turning.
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
    // The first prize is kept: 20 gold from sector 7 and 50 from sector 9.
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 70);
    EXPECT_LT(widget(wheel, "body")->getRotation(), 1000) << "the wheel starts again from the top";

    // The first spin never lands: buttons stay dimmed past its end.
    env.harness.advance(2.0);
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
    // Just past the half second at which the lights swap; the next step, to 1.02 s, passes the
    // second swap.
    env.harness.advance(0.52);
    EXPECT_FALSE(light(1)->isVisible());
    EXPECT_TRUE(light(2)->isVisible());
    env.harness.advance(0.5);
    EXPECT_TRUE(light(19)->isVisible());
    EXPECT_FALSE(light(20)->isVisible());
}

TEST(WheelWords, ThePrizeIsSaidByCountAndName) {
    // A plain TEST has no fixture, so it sets up the game environment itself.
    game_testing::GameTestEnv env;
    const std::map<int, std::string> cases = {
        {7, "20 Gold"}, {2, "1 Shovel"}, {8, "1 Huge Energy Pack"}, {10, "1 Talisman"}, {-1, ""}};
    for (const auto& [sector, words] : cases)
        EXPECT_EQ(TurnTableLayer::prizeWords(sector), words) << sector;
}

TEST_F(WheelTest, TicksThinOutAsTheWheelSlowsAndTheStopSoundsAndNamesThePrize) {
    auto* wheel = stage.show(TurnTableLayer::create(false));
    auto* banner = widget(wheel, "prize_word");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
    const auto& effects = env.harness.audio().effects();
    std::string tick = data->soundFiles[TurnTableLayer::kTickSound];
    std::string prize = data->soundFiles[TurnTableLayer::kPrizeSound];
    ASSERT_FALSE(tick.empty());
    ASSERT_FALSE(prize.empty());
    // Counts from an index, not a stored iterator, because the list of effects grows while frames
    // run.
    auto count = [&](const std::string& file, size_t from) {
        return std::count_if(effects.begin() + from, effects.end(),
                             [&](const auto& e) { return e.file == file; });
    };

    seedFor(8);
    stage.tap(wheel->rootLayout, "bt_sure");
    std::vector<int> tickFrames;
    int prizeFrame = -1;
    // 200 frames at 60 a second reach past the stop at frame 180, which leaves room to catch a
    // late tick or a second prize sound.
    for (int frame = 1; frame <= 200; ++frame) {
        size_t before = effects.size();
        env.harness.frame();
        EXPECT_LE(count(tick, before), 1) << "one tick a frame at most";
        if (count(tick, before)) tickFrames.push_back(frame);
        if (count(prize, before)) {
            EXPECT_EQ(prizeFrame, -1) << "one prize sound";
            prizeFrame = frame;
        }
    }
    EXPECT_EQ(prizeFrame, 180) << "the prize sounds as the wheel stops, after 3 s";
    ASSERT_FALSE(tickFrames.empty());
    EXPECT_LT(tickFrames.back(), prizeFrame);
    auto ticksBetween = [&](int from, int to) {
        return std::count_if(tickFrames.begin(), tickFrames.end(),
                             [&](int f) { return f > from && f <= to; });
    };
    EXPECT_GE(ticksBetween(0, 30), 25) << "a fast wheel ticks nearly every frame";
    EXPECT_LE(ticksBetween(120, 180), 3) << "a slow one now and then";
    // A gap between ticks may be one frame shorter than the one before, because ticks fall on
    // whole frames: 5 then 4 passes, 5 then 3 does not.
    for (size_t i = 2; i < tickFrames.size(); ++i)
        EXPECT_GE(tickFrames[i] - tickFrames[i - 1], tickFrames[i - 1] - tickFrames[i - 2] - 1)
            << "ticks never come closer together as the wheel slows (frame " << tickFrames[i] << ")";
    // Never more ticks than sector edges went by.
    EXPECT_LE(static_cast<int>(tickFrames.size()), TurnTableLayer::edgesPassed(TurnTableLayer::stopAngle(8)));

    EXPECT_TRUE(banner->isVisible());
    auto* word = dynamic_cast<engine::ui::Text*>(banner->getChildByName("word"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getString(), "1 Huge Energy Pack");
    // About 20 frames have already passed since the stop, so this wait ends after the name's time
    // is up.
    env.harness.advance(TurnTableLayer::kPrizeWordSeconds);
    EXPECT_FALSE(banner->isVisible()) << "the name shows for a moment";
}

TEST_F(WheelTest, ANewSpinTakesThePrizeNameDownAndTicksAgain) {
    auto* wheel = stage.show(TurnTableLayer::create(false));
    seedFor(7);
    stage.tap(wheel->rootLayout, "bt_sure");
    env.harness.advance(3.1);
    ASSERT_TRUE(widget(wheel, "prize_word")->isVisible());
    // Marks the end of the first spin's sounds, so its ticks are not counted for the second.
    size_t before = env.harness.audio().effects().size();
    seedFor(9);
    stage.tap(wheel->rootLayout, "bt_sure");
    EXPECT_FALSE(widget(wheel, "prize_word")->isVisible());
    // About six frames, in which a wheel at full speed must tick at least four times.
    env.harness.advance(0.1);
    std::string tick = data->soundFiles[TurnTableLayer::kTickSound];
    const auto& effects = env.harness.audio().effects();
    EXPECT_GT(
        std::count_if(effects.begin() + before, effects.end(), [&](const auto& e) { return e.file == tick; }),
        3);
}

}  // namespace
