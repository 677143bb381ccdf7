#include "WorldMapFixture.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManager.h"
#include "game/services/ForegroundHooks.h"

using namespace game_testing;

namespace {

class EnergyTest : public WorldMapTest {
protected:
    engine::ui::Text* countdown() {
        return dynamic_cast<engine::ui::Text*>(
            find(LevelSelectScene::getInstance()->rootLayout, "time_text"));
    }
    std::string energyProfile(int count, int startOffset) {
        return R"({"item_8":)" + std::to_string(count) + R"(,"energy_time_start":)" +
               std::to_string(now() + startOffset) + "}";
    }
};

TEST_F(EnergyTest, CatchUpOnEntry) {
    struct Case {
        const char* what;
        int count;
        int startOffset;  // start time relative to now
        int expectCount;
        bool counting;
        int expectCountdown;
        int expectStartOffset;
    };
    const Case cases[] = {
        {"three points and a third of the next", 20, -1000, 23, true, 199, -100},
        {"capped at thirty", 28, -7200, 30, false, -1, 0},
        {"clock set backwards", 20, 50, 20, true, 299, 50},
        {"exactly one interval", 29, -300, 30, false, -1, 0},
    };
    for (const Case& c : cases) {
        LevelSelectScene* map = enter(energyProfile(c.count, c.startOffset));
        EXPECT_EQ(energy(), c.expectCount) << c.what;
        EXPECT_EQ(countdown()->isVisible(), c.counting) << c.what;
        EXPECT_EQ(map->energyCountdown, c.expectCountdown) << c.what;
        EXPECT_EQ(TTDataManager::getInstance()->energyTimeStart, now() + c.expectStartOffset) << c.what;
    }
}

TEST_F(EnergyTest, FreshProfileIsFullWithoutCountdown) {
    LevelSelectScene* map = enter("{}");
    EXPECT_EQ(energy(), 30);
    EXPECT_EQ(TTDataManager::getInstance()->energyTimeStart, 0);
    EXPECT_FALSE(countdown()->isVisible());
    EXPECT_EQ(map->energyCountdown, -1);
    EXPECT_EQ(map->energyLabel->getString(), "30");
}

// The countdown reads the wall clock: each second of it (frames running meanwhile) shows.
TEST_F(EnergyTest, FirstTickShowsTheMinutesAndSecondsLeft) {
    enter(energyProfile(20, -1000));
    env.harness.clock().advance(1);
    env.harness.advance(1.01);
    EXPECT_EQ(countdown()->getString(), "03:19");
    env.harness.clock().advance(1);
    env.harness.advance(1.0);
    EXPECT_EQ(countdown()->getString(), "03:18");
}

TEST_F(EnergyTest, WithoutAClockNothingChanges) {
    env.harness.clock().set(0);
    LevelSelectScene* map = enter(R"({"item_8":20,"energy_time_start":5000})");
    EXPECT_EQ(energy(), 20);
    EXPECT_EQ(TTDataManager::getInstance()->energyTimeStart, 5000);
    EXPECT_EQ(map->energyCountdown, -1);
    EXPECT_FALSE(countdown()->isVisible());
}

TEST_F(EnergyTest, TheTickEarnsAPointAndStartsTheNextInterval) {
    LevelSelectScene* map = enter(energyProfile(20, -297));
    EXPECT_EQ(map->energyCountdown, 2);
    env.harness.clock().advance(3);
    env.harness.advance(3.05);  // ticks showing 00:02, 00:01, 00:00 and the point
    EXPECT_EQ(energy(), 21);
    EXPECT_EQ(TTDataManager::getInstance()->energyTimeStart, now());
    EXPECT_EQ(map->energyCountdown, 299);
}

TEST_F(EnergyTest, ComingBackToTheForegroundCatchesUp) {
    enter(energyProfile(20, 0));
    // A map that replaces a map: the old one leaving must not take the new one's hook.
    LevelSelectScene* map = enter(energyProfile(20, 0));
    env.harness.clock().advance(650);
    foreground_hooks::runWorldMapHook();
    EXPECT_EQ(energy(), 22);
    EXPECT_EQ(map->energyCountdown, 249);
    env.harness.advance(2.0);  // the energy icon lands and the HUD shows the count
    EXPECT_EQ(map->energyLabel->getString(), "22");
}

TEST_F(EnergyTest, ARestartCatchesUpFromTheSavedStartTime) {
    enter(energyProfile(10, 0));
    TTDataManager::getInstance()->saveData();
    env.harness.clock().advance(3 * 300 + 10);
    enter(env.readProfile());
    EXPECT_EQ(energy(), 13);
}

// Seconds past 2038-01-19T03:14:07Z, the last of a 32-bit count: the catch-up still
// counts them, and the start time is stored and read back whole.
TEST_F(EnergyTest, CatchUpAcrossTheEndOfThirtyTwoBitSeconds) {
    constexpr int64_t kLast32 = 2147483647;
    env.harness.clock().set(kLast32 + 1000);
    enter(R"({"item_8":10,"energy_time_start":)" + std::to_string(kLast32 - 650) + "}");
    EXPECT_EQ(energy(), 15);
    EXPECT_EQ(TTDataManager::getInstance()->energyTimeStart, kLast32 + 850);
    EXPECT_EQ(LevelSelectScene::getInstance()->energyCountdown, 149);
    TTDataManager::getInstance()->saveData();
    EXPECT_NE(env.readProfile().find(R"("energy_time_start":2147484497)"), std::string::npos);
    env.harness.clock().advance(300);
    enter(env.readProfile());
    EXPECT_EQ(energy(), 16);
}

// Wall-clock time with no frames (a suspended machine with the map open) counts in full:
// the first frame after it brings every point earned meanwhile.
TEST_F(EnergyTest, TimeWithoutFramesCountsOnTheFirstFrameBack) {
    LevelSelectScene* map = enter(energyProfile(20, 0));
    env.harness.clock().advance(10);
    env.harness.advance(10.0);
    env.harness.clock().advance(20 * 60);
    env.harness.frame();
    EXPECT_EQ(energy(), 24);
    EXPECT_EQ(TTDataManager::getInstance()->energyTimeStart, now() - 10);
    EXPECT_EQ(countdown()->getString(), "04:50");
    EXPECT_EQ(map->energyCountdown, 289);
}

// A spend away from the map (the win dialog's replay) from a full count that
// has sat for hours: the wait for the next point starts then, not hours ago.
TEST_F(EnergyTest, ASpendFromAFullCountStartsTheWaitThen) {
    enter(energyProfile(30, -7200), 1);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    env.harness.frame();
    bool spent = false;
    ItemManager::getInstance()->useItem(TTItem::ENERGY, 5, [&spent] { spent = true; }, {});
    ASSERT_TRUE(spent);
    env.harness.clock().advance(100);
    LevelSelectScene* map = open(1);
    EXPECT_EQ(energy(), 25);
    EXPECT_EQ(map->energyCountdown, 199);
}

// Filled up while the countdown runs (an energy pack, a reward): the tick stops
// and earns nothing more, and the start time stays as it was.
TEST_F(EnergyTest, ACountFilledUpWhileCountingStopsTheTick) {
    LevelSelectScene* map = enter(energyProfile(20, -297));
    int start = TTDataManager::getInstance()->energyTimeStart;
    TTDataManager::getInstance()->addItem(TTItem::ENERGY, 10, false);
    env.harness.clock().advance(3);
    env.harness.advance(3.05);
    EXPECT_EQ(energy(), 30);
    EXPECT_EQ(TTDataManager::getInstance()->energyTimeStart, start);
    EXPECT_FALSE(countdown()->isVisible());
    EXPECT_FALSE(map->isScheduled("scheduleEnergy"));
}

}  // namespace
