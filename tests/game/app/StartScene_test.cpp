/*
 * Runs the title scene frame by frame and checks what happens as its progress climbs to 100. The
 * path is the first-run save at 70, a wait at 99 while assets are still arriving, and the
 * hand-over at 100 to level one or to the world map. The saved profile decides between those two,
 * so tests that write one also reset the game singletons before start() shows the title. runTo()
 * then steps the title to a chosen percentage, and the harness clock supplies the login date.
 */
#include "game/app/StartScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "GameTestEnv.h"
#include "engine/Director.h"
#include "engine/io/AssetArrival.h"
#include "engine/ui/LoadingBar.h"
#include "game/level/GameScene.h"
#include "game/world/LevelSelectScene.h"

using game_testing::GameTestEnv;

namespace {

class TitleTest : public ::testing::Test {
protected:
    GameTestEnv env;

    void SetUp() override { GameTestEnv::useFixtureLayouts(); }

    // A frame runs before the lookup so the scene is up by then. The cast gives null if the node
    // found is not a StartScene.
    StartScene* start() {
        engine::Director::getInstance()->runWithScene(StartScene::createScene());
        env.harness.frame();
        return dynamic_cast<StartScene*>(env.harness.find("StartScene"));
    }
    // Frames until the bar shows `percent`.
    void runTo(StartScene* title, float percent) {
        // The guard ends the loop after 200 frames, so a stuck title fails the assertion below
        // instead of hanging the run. Stepping past the target fails it too. A fatal failure here
        // returns only from this helper, not from the calling test.
        for (int guard = 0; title->progress < percent && guard < 200; ++guard)
            env.harness.frame();
        ASSERT_EQ(title->progress, percent);
    }
    void setNow(const char* now) { env.harness.clock().set(engine::clock::parseLocal(now)); }
};

TEST_F(TitleTest, FirstRunSavesEveryDefaultAtSeventyPercentThenOpensLevelOne) {
    StartScene* title = start();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->loadingBar, nullptr);
    // Stops one step short of the save: no profile exists at 69, and the single frame below takes
    // progress to 70 and writes it.
    runTo(title, 69);
    EXPECT_EQ(title->loadingBar->getPercent(), 69);
    EXPECT_FALSE(std::filesystem::exists(env.profilePath()));
    env.harness.frame();
    std::string profile = env.readProfile();
    // rfind from position 0 can match only at the very start, so this is a prefix test that also
    // fixes the order of the first members.
    EXPECT_EQ(profile.rfind(R"({"firstSaveData":1,"item_1":0,)", 0), 0u) << profile;
    for (const char* member :
         {R"("item_8":30)", R"("star_60":0)", R"("cur_role":1)", R"("role_unlock_1":1)",
          R"("background_music_on":1)", R"("last_login_date":"2024-01-05 10:00:00")", R"("guide_skill":0})"})
        EXPECT_NE(profile.find(member), std::string::npos) << member;

    runTo(title, 100);
    engine::RefPtr<StartScene> keep(title);  // outlives its scene, to read it after the hand-over
    EXPECT_FALSE(title->loadingBar->getParent()->isVisible());
    env.harness.advance(1.2);
    EXPECT_EQ(title->progress, 100);
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    ASSERT_NE(GameScene::getRunningGameScene(), nullptr);
    EXPECT_EQ(GameScene::getRunningGameScene()->level, 1);
}

TEST_F(TitleTest, ALastStepWaitsForAssetsStillOnTheirWayAndTheBarShowsThem) {
    float arrived = 0.3f;
    // The probe reads the local by reference, so raising arrived to 1 further down is what
    // releases the title. It is removed at the end because the local does not outlive the test.
    engine::setAssetArrivalProbe([&arrived] { return arrived; });
    StartScene* title = start();
    ASSERT_NE(title, nullptr);
    // 150 frames are well over what 100 steps need, so a title that ignored the probe would
    // already have handed over.
    for (int i = 0; i < 150; ++i)
        env.harness.frame();
    EXPECT_EQ(title->progress, 99);  // every step before the hand-over has run
    // While waiting, the bar shows the arrived share, 0.3 as 30, and not the title's own progress
    // of 99.
    EXPECT_FLOAT_EQ(title->loadingBar->getPercent(), 30);
    EXPECT_NE(env.harness.find("StartScene"), nullptr);
    arrived = 1;
    engine::RefPtr<StartScene> keep(title);
    env.harness.frame();
    EXPECT_EQ(title->progress, 100);
    env.harness.advance(1.2);
    ASSERT_NE(GameScene::getRunningGameScene(), nullptr);
    engine::setAssetArrivalProbe(nullptr);
}

TEST_F(TitleTest, LaterRunsSkipTheFirstSaveAndOpenTheWorldMap) {
    // cleared is the cur_max_level written to the profile, and opens is the tag expected on the
    // map's marker. That is the next level, 12 giving 13, except that 60 stays at 60.
    struct Case {
        int cleared;
        int opens;
    };
    for (Case c : {Case{60, 60}, Case{12, 13}, Case{1, 2}}) {
        env.writeProfile(R"({"firstSaveData":1,"cur_max_level":)" + std::to_string(c.cleared) + "}");
        // The singletons may still hold the previous case's data, so they are reset after the new
        // profile is written and before the title starts.
        game_testing::resetGameSingletons();
        StartScene* title = start();
        // 71 lies past the step where a first run saves, so an unchanged file here shows that the
        // save was skipped.
        runTo(title, 71);
        EXPECT_EQ(env.readProfile(),
                  R"({"firstSaveData":1,"cur_max_level":)" + std::to_string(c.cleared) + "}");
        runTo(title, 100);
        env.harness.advance(1.2);
        engine::Scene* map = engine::Director::getInstance()->getRunningScene();
        EXPECT_EQ(map->getName(), "LevelSelectScene");
        ASSERT_NE(LevelSelectScene::getInstance(), nullptr);
        ASSERT_NE(LevelSelectScene::getInstance()->marker, nullptr);
        EXPECT_EQ(LevelSelectScene::getInstance()->marker->getTag(), c.opens) << c.cleared;
    }
}

TEST_F(TitleTest, DailyTasksResetWhenTheDateChanged) {
    struct Case {
        const char* last;
        const char* now;
        bool reset;
    };
    // The first case keeps the day of the month and changes only the month, so comparing day
    // numbers alone would miss it. The second is just ten hours later but crosses midnight and
    // resets; the third stays within one date and does not.
    const Case cases[] = {
        {"2024-01-05 10:00:00", "2024-02-05 09:00:00", true},
        {"2024-01-05 23:00:00", "2024-01-06 09:00:00", true},
        {"2024-01-05 07:00:00", "2024-01-05 09:00:00", false},
        {"", "2024-01-06 09:00:00", false},
    };
    for (const Case& c : cases) {
        env.writeProfile(std::string(R"({"task_0":3,"daily_task_point":20,"last_login_date":")") + c.last +
                         "\"}");
        game_testing::resetGameSingletons();
        setNow(c.now);
        start();
        TTDataManager& data = *TTDataManager::getInstance();
        EXPECT_EQ(data.getDailyTaskCount(TaskType::WIN_LEVEL), c.reset ? 0 : 3) << c.last << " -> " << c.now;
        EXPECT_EQ(data.dailyTaskPoint, c.reset ? 0 : 20);
        // The login date moves to the present whether or not the tasks were reset, so the next
        // start compares against this one.
        EXPECT_EQ(data.lastLoginDate, c.now);
    }
}

TEST_F(TitleTest, PlaysTheTitleMusicAndReportsItsEntry) {
    start();
    env.harness.frame();
    EXPECT_EQ(env.harness.audio().currentMusic(), "sound/main_bgm.ogg");
    bool reported = false;
    for (const auto& call : env.harness.host().calls)
        reported |=
            call.method == "das_call" &&
            call.args == std::vector<engine::HostArg>{1, 0, std::string("onEnterTransitionDidFinish")};
    EXPECT_TRUE(reported);
}

// Does without the TitleTest fixture, whose SetUp would supply the fixture layouts; only the
// tables are available as assets here.
TEST(TitleWithoutLayoutTest, RunsWithoutItsLayoutAndStillHandsOver) {
    GameTestEnv env{game_testing::assetsAt(testing_support::fixturePath("tables"))};
    engine::Director::getInstance()->runWithScene(StartScene::createScene());
    // Three seconds cover the 100 progress frames, about 1.67 seconds, and leave over a second for
    // the hand-over.
    env.harness.advance(3);
    // Without its map the level scene cannot be built either; the title still leaves.
    EXPECT_EQ(env.harness.find("StartScene"), nullptr);
}

}  // namespace
