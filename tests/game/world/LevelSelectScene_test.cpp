/*
 * Checks the world map from entry to exit: the state of the level buttons, the marker and the
 * scrolling, the sequence that runs after a level is cleared, the dialogs that open by themselves,
 * the settings panel and the back key. A test writes a profile and enters the map with the level,
 * the pending rewards and the first-clear and open-next flags, then moves the clock forward and
 * looks at the map between steps. Most expectations depend on time, since the entry sequence waits
 * about a second and then flies in rewards, walks the marker and opens the next start dialog in
 * turn. Settings, counts and the sign-in flag are kept in TTDataManager and outlast a single map,
 * so several tests enter twice.
 */
#include "game/world/LevelSelectScene.h"

#include <filesystem>
#include "WorldMapFixture.h"

#include "LogCapture.h"
#include "engine/ui/ListView.h"
#include "game/data/DTCfgFile.h"
#include "game/shop/BagLayer.h"
#include "game/shop/GiftLayer.h"
#include "game/shop/TipBuyLayer.h"
#include "game/ui/TTHelper.h"
#include "game/ui/TipLayer.h"

using namespace game_testing;

namespace {

class LevelSelectTest : public WorldMapTest {
protected:
    // Reads the position from the layout in use, so the marker tests do not depend on where a
    // level is placed.
    engine::Vec2 stop(int level) {
        return find(LevelSelectScene::getInstance()->scrollMap, "level_" + std::to_string(level))
            ->getPosition();
    }
    // The marker rests at a fixed offset from the stop, to its right and above it.
    engine::Vec2 markerRest(int level) { return stop(level) + engine::Vec2(26.5f, 105); }
};

TEST_F(LevelSelectTest, LevelButtonsShowStarsAndLockEverythingPastTheNextLevel) {
    // The profile has cleared level 3, so level 4 is the next one: open, but without stars. Level
    // 5 is the first that is locked.
    LevelSelectScene* map = enter(R"({"cur_max_level":3,"star_1":3,"star_2":1})", 4);
    ASSERT_NE(map, nullptr);
    struct Case {
        int level;
        bool open;
        int stars;
    };
    for (Case c : {Case{1, true, 3}, Case{2, true, 1}, Case{3, true, 0}, Case{4, true, 0}, Case{5, false, 0},
                   Case{60, false, 0}}) {
        engine::Node* level = find(map->scrollMap, "level_" + std::to_string(c.level));
        ASSERT_NE(level, nullptr) << c.level;
        engine::Node* button = find(level, "bt_level_able");
        EXPECT_EQ(button->isVisible(), c.open) << c.level;
        EXPECT_EQ(find(level, "img_level_dis")->isVisible(), !c.open) << c.level;
        // The tag carries the level number, which is how a shared touch handler can tell the
        // buttons apart.
        EXPECT_EQ(button->getTag(), c.level);
        // Stars fill from the left: with one star, only k = 1 passes the comparison.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(find(button, "img_star_" + std::to_string(k))->isVisible(), k <= c.stars)
                << c.level << k;
    }
}

TEST_F(LevelSelectTest, ALockedLevelShakesAndSoundsAndOpensNothing) {
    LevelSelectScene* map = enter(R"({"cur_max_level":2})", 3);
    // Waits until the map has scrolled to the current level, so that the lock is tapped where it
    // finally lies.
    env.harness.advance(2.5);
    engine::Node* lock = find(find(map->scrollMap, "level_5"), "img_level_dis");
    ASSERT_TRUE(lock->isVisible());
    // An empty name here would let the later comparison pass for the wrong reason, so it is ruled
    // out first.
    std::string sound = TTDataManager::getInstance()->soundFiles[LevelSelectScene::kLockedSound];
    ASSERT_FALSE(sound.empty());
    size_t before = env.harness.audio().effects().size();
    tap(lock);
    const auto& effects = env.harness.audio().effects();
    ASSERT_EQ(effects.size(), before + 1);
    EXPECT_EQ(effects.back().file, sound);
    // Checked twice: a tenth of a second in, the lock is turned, and after the full shake it must
    // be back at exactly 0, or it would stay crooked.
    env.harness.advance(0.1);
    EXPECT_NE(lock->getRotation(), 0.0f) << "the lock shakes";
    env.harness.advance(LevelSelectScene::kLockedShakeSeconds);
    EXPECT_EQ(lock->getRotation(), 0.0f);
    EXPECT_EQ(dialog("LevelStartLayer"), nullptr);
    // An open stop stays a plain button: its locked look hears nothing.
    EXPECT_FALSE(static_cast<engine::ui::Widget*>(find(find(map->scrollMap, "level_3"), "img_level_dis"))
                     ->isTouchEnabled());
}

TEST_F(LevelSelectTest, LevelAboveSixtyPutsTheMarkerOnSixty) {
    LevelSelectScene* map = enter(R"({"cur_max_level":60})", 75);
    // Level 75 has no stop of its own, so the marker and its tag are limited to 60.
    EXPECT_EQ(map->marker->getTag(), 60);
    EXPECT_NEAR(map->marker->getPosition().x, markerRest(60).x, 0.01);
    // The height may be up to ten units off the resting place while x has to match, so the two
    // tolerances differ.
    EXPECT_NEAR(map->marker->getPosition().y, markerRest(60).y, 10.01);
}

TEST_F(LevelSelectTest, ScrollStartsAtTheBottomAndCentresTheCurrentLevelAfterTwoSeconds) {
    LevelSelectScene* map = enter(R"({"cur_max_level":44})", 45);
    EXPECT_FLOAT_EQ(map->scrollMap->getScrolledPercentVertical(), 100);
    env.harness.advance(2.2);
    float inner = map->scrollMap->getInnerContainerSize().height;
    float view = map->scrollMap->getContentSize().height;
    // Percent runs from 0 at the top to 100 at the bottom, while y grows upwards. With an inner
    // height of 5000, a view of 1000 and a stop at y = 3000, this gives (5000 - 500 - 3000) / 4000
    // * 100 = 37.5. A stop near the lower end, say y = 200, gives 107.5 and is clamped to 100.
    float expected = (inner - view * 0.5f - stop(45).y) / (inner - view) * 100;
    EXPECT_NEAR(map->scrollMap->getScrolledPercentVertical(), std::clamp(expected, 0.0f, 100.0f), 0.5);
}

TEST_F(LevelSelectTest, FirstClearWithoutRewardsMovesTheMarkerRightAfterTheDelay) {
    LevelSelectScene* map = enter(R"({"cur_max_level":5})", 5, {}, true);
    // The times stand on both sides of the one-second delay: at 0.95 nothing has moved, at 1.05
    // the walk has begun.
    env.harness.advance(0.95);
    EXPECT_EQ(map->marker->getTag(), 5);
    env.harness.advance(0.1);
    // The tag changes when the walk starts, the position only by its end, which is why the
    // position is checked a second later.
    EXPECT_EQ(map->marker->getTag(), 6);
    env.harness.advance(1.0);
    EXPECT_NEAR(map->marker->getPosition().x, markerRest(6).x, 0.01);
}

TEST_F(LevelSelectTest, RewardsFlyInThenTheMarkerMovesThenTheNextStartDialogOpens) {
    LevelSelectScene* map =
        enter(R"({"cur_max_level":7,"item_100":10})", 7, {{TTItem::GOLD, 50}, {TTItem::BOMB, 1}}, true, true);
    env.harness.advance(1.05);
    // The count is already 10 + 50 while the sprites are still in the air; the flight shows the
    // grant and does not decide it.
    EXPECT_EQ(gold(), 60);
    EXPECT_EQ(TTDataManager::getInstance()->getItemNumber(TTItem::BOMB), 1);
    EXPECT_NE(map->touchBlocker, nullptr) << "rewards are flying";
    // The steps add up from entry: one second of delay plus 1.3 of flight makes 2.3, and the clock
    // now stands at 2.35.
    env.harness.advance(1.3);  // t = 1.3: the marker starts walking
    EXPECT_EQ(map->marker->getTag(), 8);
    EXPECT_EQ(dialog("LevelStartLayer"), nullptr);
    env.harness.advance(1.0);  // t + e
    EXPECT_EQ(map->touchBlocker, nullptr) << "the first arrival lifts the blocker";
    auto* start = dynamic_cast<LevelStartLayer*>(dialog("LevelStartLayer"));
    // Now at 3.35, after the walk. The dialog is for level 8, the one the marker has just reached.
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->level, 8);
}

TEST_F(LevelSelectTest, ADialogThatOpensItselfSoundsAsItsButtonWould) {
    struct Case {
        const char* dialog;
        bool openNext;
    } cases[] = {{"LevelStartLayer", true}, {"DailyLayer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        profile(R"({"cur_max_level":5})");  // never signed: the sign-in opens itself
        // Marking the sign-in as shown keeps the calendar out of the first case; in the second it
        // is left unmarked so that the calendar opens.
        TTDataManager::getInstance()->signInShown = c.openNext;
        // Empties the record so that sounds from the round before are not counted.
        env.harness.audio().takeEffects();
        open(5, {}, false, c.openNext);
        env.harness.advance(1.05);
        ASSERT_NE(dialog(c.dialog), nullptr);
        int taps = 0;
        // Adds 1 for each tap sound, so other effects of the entry do not matter. Two would mean
        // that the dialog was opened twice or sounded twice.
        for (const auto& effect : env.harness.audio().takeEffects())
            taps += effect.file == "sound/tap_button.wav";
        EXPECT_EQ(taps, 1);
    }
}

TEST_F(LevelSelectTest, FirstClearOfSixtyKeepsTheMarkerAndOpensSixtyAgain) {
    // Sixty has no successor on the map, so the walk is left out and the dialog that would offer
    // the next level offers 60 again.
    LevelSelectScene* map = enter(R"({"cur_max_level":60})", 60, {}, true, true);
    env.harness.advance(3.1);
    EXPECT_EQ(map->marker->getTag(), 60);
    EXPECT_NEAR(map->marker->getPosition().x, markerRest(60).x, 0.01);
    auto* start = dynamic_cast<LevelStartLayer*>(dialog("LevelStartLayer"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->level, 60);
}

TEST_F(LevelSelectTest, RoleTwoUnlocksAtExactlyEighteenAndDelaysTheEntrySequence) {
    struct Case {
        int cleared;
        bool unlocks;
    };
    // 19 shows that the rule asks for exactly 18 cleared levels and not for 18 or more.
    for (Case c : {Case{18, true}, Case{19, false}}) {
        profile(R"({"cur_max_level":)" + std::to_string(c.cleared) + "}");
        TTDataManager::getInstance()->signInShown = true;
        // openNext without a first clear: the start dialog opens exactly when the entry sequence runs.
        LevelSelectScene* map = open(c.cleared, {}, false, true);
        engine::Node* badge = find(map->rootLayout, "head_unlock_2");
        // Role two sits at index 1. Its unlock is recorded on entry, a second before the badge
        // starts to change.
        EXPECT_EQ(TTDataManager::getInstance()->roleUnlocked[1], c.unlocks) << c.cleared;
        env.harness.advance(0.95);
        EXPECT_TRUE(badge->isVisible()) << c.cleared;
        env.harness.advance(0.1);
        EXPECT_EQ(badge->isVisible(), !c.unlocks) << "the animation starts after 1.0 s";
        // Without an unlock the sequence starts after about a second, so the dialog is there at
        // 1.05.
        EXPECT_EQ(dialog("LevelStartLayer") != nullptr, !c.unlocks) << c.cleared;
        env.harness.advance(1.2);
        // At 2.25 the unlocking map is still waiting; by 2.35 it has opened the dialog. The unlock
        // animation therefore holds the sequence back by about 1.3 seconds.
        EXPECT_EQ(dialog("LevelStartLayer") != nullptr, !c.unlocks) << c.cleared;  // t = 2.25
        env.harness.advance(0.1);
        EXPECT_NE(dialog("LevelStartLayer"), nullptr) << c.cleared;
        // The guide for the new role begins only where the role was unlocked on this entry.
        EXPECT_EQ(map->roleGuideStep, c.unlocks ? 1 : 0);
    }
}

TEST_F(LevelSelectTest, SignInOpensItselfOncePerRunAndNotWhenSignedToday) {
    struct Case {
        int lastday;
        bool firstClear;
        bool openNext;
        bool opens;
    };
    // The harness's day (2024-01-05) is day 4 of the year. Only a first clear keeps it shut:
    // "next" after replaying a cleared level still finds the calendar open.
    for (Case c : {Case{0, false, false, true}, Case{4, false, false, false}, Case{0, true, false, false},
                   Case{0, true, true, false}, Case{0, false, true, true}}) {
        profile(R"({"lastday":)" + std::to_string(c.lastday) + "}");
        open(1, {}, c.firstClear, c.openNext);
        EXPECT_EQ(dialog("DailyLayer") != nullptr, c.opens) << c.lastday << c.firstClear << c.openNext;
        // Entered again with both flags off and the same profile. A calendar kept shut by a first
        // clear opens now, one that was already shown stays shut, and one signed today stays shut
        // both times.
        open(1);
        EXPECT_EQ(dialog("DailyLayer") != nullptr, !c.opens && c.lastday != 4)
            << "a second entry opens it only when the first one did not";
    }
}

TEST_F(LevelSelectTest, SignInOpensItselfOnTheFirstOfJanuaryForAProfileThatNeverSigned) {
    // Day 0 of the year: a missing "lastday" is "never signed", not "signed on day 0".
    env.harness.clock().set(engine::clock::parseLocal("2025-01-01 10:00:00"));
    profile("{}");
    open(1);
    EXPECT_NE(dialog("DailyLayer"), nullptr);
}

TEST_F(LevelSelectTest, SignInOpensItselfOnTheSameDayOfTheYearAYearLater) {
    // The harness's day (2024-01-05) is day 4 of the year.
    profile(R"({"lastday":4,"lastday_year":2023})");
    open(1);
    EXPECT_NE(dialog("DailyLayer"), nullptr);
}

TEST_F(LevelSelectTest, TenSoundTapsWithinThreeSecondsGiveGold) {
    // One tap fewer and one tap more both give nothing, so the number has to be exactly ten when
    // the window ends.
    for (int taps : {9, 10, 11}) {
        LevelSelectScene* map = enter("{}", 1);
        engine::Node* sound = find(map->rootLayout, "bt_sound");
        // The sound button belongs to the settings panel, which has to be open and at rest before
        // it can be tapped.
        tap(find(map->rootLayout, "bt_set"));
        env.harness.advance(1.0);
        for (int i = 0; i < taps; ++i) {
            tap(sound);
            env.harness.advance(0.1);
        }
        // The last tap falls about a second after the first, so these three seconds surely pass
        // the end of the window, where the taps are judged.
        env.harness.advance(3.0);
        EXPECT_EQ(gold(), taps == 10 ? 999999 : 0) << taps;
        // Each tap still switches the sound as usual: an even number leaves it on, as it began.
        EXPECT_EQ(TTDataManager::getInstance()->soundOn, taps % 2 == 0) << taps;
        // The counter is a static member and would carry over to the next map if it were not back
        // at 0.
        EXPECT_EQ(LevelSelectScene::soundTapCount, 0);
    }
}

TEST_F(LevelSelectTest, BackKeyClosesOneDialogAPressAndAsksToLeaveOnlyWithNothingOpen) {
    // The one item in the profile gives the bag an entry to tap later on.
    LevelSelectScene* map = enter(R"({"item_2":1})", 1);
    tap(map->roleButton);
    env.harness.advance(1.0);
    EXPECT_TRUE(map->rolePanelOpen);
    // The role panel is closed by the press itself, with no frame needed before the check.
    env.harness.back();
    EXPECT_FALSE(map->rolePanelOpen);
    map->openLevel(1);
    env.harness.back();
    EXPECT_EQ(dialog("LevelStartLayer"), nullptr);
    // An item's information over the bag goes alone; the bag takes the next press.
    tap(find(map->rootLayout, "bt_bag"));
    env.harness.advance(1.0);
    auto* bag = dynamic_cast<BagLayer*>(dialog("BagLayer"));
    ASSERT_NE(bag, nullptr);
    ASSERT_FALSE(bag->list()->getItems().empty());
    tap(bag->list()->getItems().front());
    env.harness.advance(1.0);
    ASSERT_NE(bag->getChildByName("ItemInfoLayer"), nullptr);
    // The press goes to the topmost dialog first. The information is a child of the bag, so
    // closing the bag instead would take both away at once.
    env.harness.back();
    env.harness.frame();
    ASSERT_EQ(dialog("BagLayer"), bag);
    EXPECT_EQ(bag->getChildByName("ItemInfoLayer"), nullptr);
    env.harness.back();
    env.harness.frame();
    EXPECT_EQ(dialog("BagLayer"), nullptr);
    // Four presses so far, and each of them was used up by a panel or a dialog, so the host has
    // not been asked yet.
    EXPECT_TRUE(env.harness.host().calls.empty());
    env.harness.back();
    ASSERT_EQ(env.harness.host().calls.size(), 1u);
    EXPECT_EQ(env.harness.host().calls[0].method, "askExit");
}

TEST_F(LevelSelectTest, TheBackKeyClosesMessagesAndOffersAsTheirOwnCloseDoes) {
    // The step that opened the dialog hears its answer, on the map or above it.
    using Make = std::function<engine::Node*(std::function<void()>)>;
    // onScene says whether the dialog hangs on the map or on the scene that holds the map; the
    // back key has to find it in both places.
    struct Case {
        const char* name;
        bool onScene;
        // The factory takes the close callback so that the loop can count its calls whatever the
        // dialog's type.
        Make make;
    } cases[] = {
        {"TipLayer", false, [](auto closed) { return TipLayer::create("", {}, closed); }},
        {"TipLayer", true, [](auto closed) { return TipLayer::create("", {}, closed); }},
        {"GiftLayer", true, [](auto closed) { return GiftLayer::create(OfferType::GIFT_GOLD, {}, closed); }},
        {"GiftLayer", false,
         [](auto closed) { return GiftLayer::create(OfferType::GIFT_ENERGY, {}, closed); }},
        {"TipBuyLayer", true,
         [](auto closed) { return TipBuyLayer::create(TTItem::BOMB, 1, 10, {}, closed); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.onScene ? " on the scene" : " on the map"));
        LevelSelectScene* map = enter("{}", 1);
        int closed = 0;
        engine::Node* shown = c.make([&] { ++closed; });
        ASSERT_NE(shown, nullptr);
        // Held here so that its parent can be read once the frame has let go of it.
        shown->retain();
        (c.onScene ? map->getParent() : static_cast<engine::Node*>(map))->addChild(shown, 100);
        env.harness.back();
        env.harness.frame();
        EXPECT_EQ(shown->getParent(), nullptr);
        // Balances the retain above; the dialog must not be touched after this.
        shown->release();
        // Exactly one: the callback has to run, and not a second time when the dialog is removed.
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(env.harness.host().calls.empty()) << "one back, one dialog";
    }
}

TEST_F(LevelSelectTest, TouchingALevelWithTheSettingsOpenClosesThemAndOpensTheLevel) {
    LevelSelectScene* map = enter(R"({"cur_max_level":2})", 3);
    // Gives the map time to scroll to level 3, so that the marker is in view for the tap.
    env.harness.advance(2.5);
    tap(find(map->rootLayout, "bt_set"));
    env.harness.advance(1.0);
    ASSERT_TRUE(map->setPanelOpen);
    // A single touch has to do both things: close the panel and open the marker's level.
    tap(map->marker);
    EXPECT_FALSE(map->setPanelOpen);
    auto* start = dynamic_cast<LevelStartLayer*>(dialog("LevelStartLayer"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->level, 3);
}

TEST_F(LevelSelectTest, MusicButtonPausesTheMusicAndShowsItsMark) {
    LevelSelectScene* map = enter("{}", 1);
    tap(find(map->rootLayout, "bt_set"));
    env.harness.advance(1.0);
    engine::Node* music = find(map->rootLayout, "bt_music");
    tap(music);
    EXPECT_FALSE(TTDataManager::getInstance()->musicOn);
    // The mark is shown while music is off, so its visibility is the opposite of the flag.
    EXPECT_TRUE(find(music, "forbidden")->isVisible());
    tap(music);
    EXPECT_TRUE(TTDataManager::getInstance()->musicOn);
    EXPECT_FALSE(find(music, "forbidden")->isVisible());
}

TEST_F(LevelSelectTest, MusicSwitchedOnPlaysTheThemeAskedForWhileItWasOff) {
    // A player who turned the music off in an earlier run: the title's theme never started.
    LevelSelectScene* map = enter(R"({"background_music_on":0})", 1);
    // Music is off, so nothing is heard, but the request is kept and is what the button plays
    // later.
    TTHelper::getInstance()->playBGM("main_bgm");
    auto& audio = env.harness.audio();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    tap(find(map->rootLayout, "bt_set"));
    env.harness.advance(1.0);
    tap(find(map->rootLayout, "bt_music"));
    EXPECT_TRUE(TTDataManager::getInstance()->musicOn);
    EXPECT_EQ(audio.currentMusic(), "sound/main_bgm.ogg");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(LevelSelectTest, LeavingWithinTheTapWindowDoesNotSpoilTheNextOne) {
    LevelSelectScene* map = enter("{}", 1);
    tap(find(map->rootLayout, "bt_set"));
    env.harness.advance(1.0);
    tap(find(map->rootLayout, "bt_sound"));
    map = enter("{}", 1);  // the first map goes, and its 3 s window with it
    tap(find(map->rootLayout, "bt_set"));
    env.harness.advance(1.0);
    // Ten taps on the new map make eleven with the one before. Had the old count survived, the
    // total would miss ten and no gold would be given.
    for (int i = 0; i < 10; ++i)
        tap(find(map->rootLayout, "bt_sound"));
    env.harness.advance(3.1);
    EXPECT_EQ(gold(), 999999);
}

TEST(LevelSelectWithoutAssets, MissingLayoutIsLoggedAndTheBackKeyStillWorks) {
    // An existing but empty directory, so that the assets can be opened and the layout is what
    // fails to load.
    std::string empty = std::filesystem::temp_directory_path() / "berrytrek-no-assets";
    std::filesystem::create_directories(empty);
    GameTestEnv env(assetsAt(empty));
    // Starts listening before the scene is created, since the missing layout may be logged as
    // early as that.
    testing_support::LogCapture log;
    TTDataManager::getInstance()->signInShown = true;
    engine::Director::getInstance()->runWithScene(LevelSelectScene::createScene(5, {}, true, true, false));
    env.harness.advance(3.0);
    EXPECT_EQ(log.count("world map: no layout"), 1u);
    ASSERT_NE(LevelSelectScene::getInstance(), nullptr);
    engine::Node* start = LevelSelectScene::getInstance()->getChildByName("LevelStartLayer");
    ASSERT_NE(start, nullptr) << "the start dialog opens, empty";
    // Taken away by hand so that the next back press reaches the map itself and does not merely
    // close this dialog.
    start->removeFromParent();
    env.harness.back();
    ASSERT_EQ(env.harness.host().calls.size(), 1u);
    EXPECT_EQ(env.harness.host().calls[0].method, "askExit");
}

}  // namespace
