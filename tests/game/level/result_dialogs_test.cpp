/*
 * Ends a level in a win or a loss and checks what follows: the records and rewards kept in the
 * profile, the dialog's looks and animation, and where its exits lead. ResultStage supplies the
 * scene, the profile and the harness; WinDialog and LossDialog add helpers that end the level and
 * hand back the dialog. A test first calls open(), then sets targets, counts or inventory, and
 * only then ends the level. Tests move time on themselves through the harness, so a check made
 * before an advance sees the state ahead of the animation or the scene change. Profile data
 * carries over between the cases of a loop, so the order of the cases can matter.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ResultStage.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/data/DTCfgFile.h"
#include "game/level/GameLossLayer.h"
#include "game/level/GameWinLayer.h"
#include "game/level/TargetTally.h"
#include "game/ui/TTHelper.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

using Items = std::map<TTItem, int>;

// Ends the level with a chosen number of stars and finds the dialog by its node name.
class WinDialog : public ResultStage {
protected:
    GameWinLayer* winWith(int stars) {
        win(stars);
        return dialog<GameWinLayer>("GameWinLayer");
    }
    // Past the lock-out of a three-star win.
    void unlock() { env.harness.advance(2.3); }
};

// The four wins share one profile, so each row's expectations depend on the rows before it and the
// rows can't be reordered.
TEST_F(WinDialog, RecordsStarsNeverLoweredHighestLevelAndTaskCountsWithRewardsOfTheNewStars) {
    // Puts the highest level just below this one, so that the first win raises it and the later
    // ones don't.
    data()->setCurMaxLevel(kLevel - 1);
    // Level 7's tables: one star 10 gold, two 20 gold, three 30 gold and one STEP_5; every win adds 2 gold.
    const struct Run {
        int stars;
        // Only stars beyond the stored best pay. The first win has two new stars: 10 + 20 + 2 = 32
        // gold. The second has none and pays 2. The third adds just the third star: 30 + 2 = 32
        // gold and one STEP_5.
        Items awards;
        // The best result so far, not this run's: the last win has one star, yet 3 stays stored.
        int storedStars;
        bool reachedNewLevel;
    } runs[] = {
        {2, {{TTItem::GOLD, 32}}, 2, true},
        {2, {{TTItem::GOLD, 2}}, 2, false},
        {3, {{TTItem::GOLD, 32}, {TTItem::STEP_5, 1}}, 3, false},
        {1, {{TTItem::GOLD, 2}}, 3, false},
    };
    int wins = 0, threeStarWins = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE("a win with " + std::to_string(run.stars) + " star(s) after " + std::to_string(wins));
        open();
        // One item use in each level, which the win must add to the daily count. That count
        // therefore equals the number of wins below.
        scene->levelTaskCounts[TaskType::USE_ITEM] = 1;
        // A leftover level item, to prove that the win clears it.
        data()->levelItems[TTItem::BOMB] = 1;
        GameWinLayer* win = winWith(run.stars);
        ASSERT_NE(win, nullptr);
        ++wins;
        threeStarWins += run.stars == 3;
        EXPECT_EQ(win->awards, run.awards);
        EXPECT_EQ(win->reachedNewLevel, run.reachedNewLevel);
        EXPECT_EQ(data()->getLevelStar(kLevel), run.storedStars);
        EXPECT_EQ(data()->getCurMaxLevel(), kLevel);
        EXPECT_EQ(data()->getDailyTaskCount(TaskType::WIN_LEVEL), wins);
        EXPECT_EQ(data()->getDailyTaskCount(TaskType::WIN_THREE_STARS), threeStarWins);
        EXPECT_EQ(data()->getDailyTaskCount(TaskType::USE_ITEM), wins);
        // Either an emptied container or a zero count passes.
        EXPECT_TRUE(data()->levelItems.empty() || data()->levelItems[TTItem::BOMB] == 0);

        // The slots show the awards in item order; the unused slot is hidden.
        auto slot = [&](int k) { return ui::seekWidgetByName(win->rootLayout, "item_" + std::to_string(k)); };
        auto award = run.awards.begin();
        // The iterator stays at the end once it gets there, because stepping past end() is
        // undefined, while k goes on to check that the remaining slots are hidden.
        for (int k = 1; k <= GameWinLayer::kRewardSlots; ++k, award == run.awards.end() ? award : ++award) {
            bool used = award != run.awards.end();
            EXPECT_EQ(slot(k)->isVisible(), used) << k;
            if (!used) continue;
            EXPECT_EQ(ui::find<ui::ImageView>(slot(k), "item")->getFile(),
                      data()->getItemFileName(award->first));
            EXPECT_EQ(ui::find<ui::TextAtlas>(slot(k), "number")->getString(), std::to_string(award->second));
        }
        // However few the rewards, their row sits in the middle of the board.
        float middle = 0;
        for (size_t k = 1; k <= run.awards.size(); ++k)
            middle += testing_support::centreOf(slot(int(k))).x;
        // The mean of the used slots' centres must match the board's centre within half a unit.
        // Every win pays at least the 2 gold, so the divisor is never zero.
        EXPECT_NEAR(middle / run.awards.size(),
                    testing_support::centreOf(win->rootLayout->getChildByName("board")).x, 0.5f);
    }
    EXPECT_EQ(hostCalls("das_call").back(), (std::vector<HostArg>{0, kLevel, std::string("finish")}));
    EXPECT_EQ(hostCalls("showAdInterstitial").back(), (std::vector<HostArg>{std::string("8749")}));

    // Saved: a fresh load of the profile holds the records.
    TTDataManager::destroyInstance();
    // The config object goes together with the data manager, so that neither can answer from
    // values still held in memory.
    DTCfgFile::destroyDefault();
    EXPECT_EQ(data()->getLevelStar(kLevel), 3);
    EXPECT_EQ(data()->getCurMaxLevel(), kLevel);
    EXPECT_EQ(data()->getDailyTaskCount(TaskType::WIN_LEVEL), wins);
}

TEST_F(WinDialog, StarsFallInOneByOneAndTheExitsWaitForThem) {
    for (int stars = 1; stars <= 3; ++stars) {
        SCOPED_TRACE(std::to_string(stars) + " star(s)");
        open();
        // Drops the sounds made so far, so that the count of rings below covers this dialog alone.
        env.harness.audio().takeEffects();
        GameWinLayer* win = winWith(stars);
        EXPECT_EQ(win->getLocalZOrder(), 100);
        Node* panel = win->rootLayout->getChildByName("panel_stars");
        auto star = [&](int k) {
            return panel->getChildByName("star" + std::to_string(k) + "_bg")->getChildByName("star");
        };
        // Star k shows at 1.0, 1.5, 2.0 s, lands in 0.4 s and rings; the others stay hidden.
        float elapsed = 0;
        for (int k = 1; k <= 3; ++k) {
            float at = (k - 1) * 0.5f + 1.0f;
            // Moves to 0.05 s before star k is due, then to 0.05 s after it. For k = 2, elapsed is
            // 1.05 and the star is due at 1.5, so this step is 0.4 s.
            env.harness.advance(at - 0.05f - elapsed);
            EXPECT_FALSE(star(k)->isVisible()) << k;
            env.harness.advance(0.1);
            elapsed = at + 0.05f;
            // A star that wasn't earned must stay hidden even after its time has come.
            EXPECT_EQ(star(k)->isVisible(), k <= stars) << k;
        }
        // The loop ends at 2.05 s, so this reaches 2.5 s, past the landing of a third star at 2.4
        // s.
        env.harness.advance(0.45);
        elapsed += 0.45f;
        EXPECT_FLOAT_EQ(star(1)->getScale(), 1.0f);
        size_t rings = 0;
        for (const auto& effect : env.harness.audio().takeEffects())
            rings += effect.file == "sound/star.wav";
        EXPECT_EQ(rings, static_cast<size_t>(stars));

        // Locked until stars x 0.3 + 1.3 s after the dialog opened; then all three are bright.
        float unlock = GameWinLayer::unlockDelay(stars);
        if (unlock > elapsed) {
            EXPECT_FALSE(win->nextButton->isBright());
            win->homeCallback();
            EXPECT_EQ(win->getParent(), scene) << "home worked while dimmed";
            env.harness.advance(unlock - elapsed + 0.05);
        }
        EXPECT_TRUE(win->exitsUsable());
        for (ui::Widget* b : {win->nextButton, win->againButton, win->homeButton})
            EXPECT_TRUE(b->isBright());
    }
}

// Each case leaves by a different exit, tries the others during the fade, and then reads from the
// log which arguments reached the world map.
TEST_F(WinDialog, EachExitLeavesOnceWithItsArgumentsAndDimsTheOthers) {
    enum class Exit { HOME, NEXT, BACK };
    const struct Case {
        Exit exit;
        // The last figure in the expected log is 1 just for the cases whose targets include e50.
        std::string targets;
        const char* log;
    } cases[] = {
        {Exit::HOME, "e1-10", "given rewards [ 100x12 ], first clear 1, next 0, e50 0"},
        {Exit::NEXT, "e1-10 e50-2", "given rewards [ 100x2 ], first clear 0, next 1, e50 1"},
        {Exit::BACK, "e50-2", "given rewards [ 100x2 ], first clear 0, next 0, e50 1"},
    };
    // Makes the first case a first clear that pays 10 + 2 = 12. The later cases find the star
    // already stored and get only the 2.
    data()->setCurMaxLevel(kLevel - 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        open(c.targets);
        GameWinLayer* win = winWith(1);
        unlock();
        // Created after the win, so the counts below cover just the exit.
        LogCapture logs;
        // Holds a reference, because the dialog is still used after an exit that replaces its
        // scene.
        RefPtr<GameWinLayer> keep(win);
        switch (c.exit) {
            case Exit::HOME:
                tap(win->homeButton);
                break;
            case Exit::NEXT:
                tap(win->nextButton);
                break;
            case Exit::BACK:
                win->close();
                break;
        }
        for (ui::Widget* b : {win->nextButton, win->againButton, win->homeButton})
            EXPECT_FALSE(b->isBright());
        // A second tap during the fade, on any exit, changes nothing.
        tap(win->nextButton);
        tap(win->againButton);
        win->close();
        env.harness.advance(1.2);
        // Exactly one entry shows that the later taps and the second close() didn't leave again.
        EXPECT_EQ(logs.count("scene: world map at level"), 1u);
        EXPECT_EQ(logs.count(c.log), 1u);
        EXPECT_EQ(Director::getInstance()->getRunningScene()->getName(), "LevelSelectScene");
    }
}

// Follows a replay from the tap to the rebuilt scene, and checks that the energy is charged, the
// rewards are paid and the payment survives a reload.
TEST_F(WinDialog, AgainDimsFirstThenReplaysOnTheNextFrameWithTheRewardsPaidIntoTheInventory) {
    data()->setCurMaxLevel(kLevel - 1);
    open();
    data()->items[TTItem::ENERGY] = 12;
    data()->items[TTItem::GOLD] = 5;
    GameWinLayer* win = winWith(2);
    // A first clear with two stars: the stars' gold and the 2 of every win.
    ASSERT_EQ(win->awards, (Items{{TTItem::GOLD, 32}}));
    unlock();
    // Kept to show that the replay reuses this very scene object.
    GameScene* first = scene;
    LogCapture logs;
    tap(win->againButton);
    // Dimmed at once, and the level scene is still the one the dialog lives in.
    EXPECT_FALSE(win->againButton->isBright());
    EXPECT_FALSE(win->homeButton->isBright());
    EXPECT_EQ(GameScene::getRunningGameScene(), first);
    // The price is already taken at the tap, before the level is rebuilt.
    EXPECT_EQ(data()->getItemNumber(TTItem::ENERGY), 12 - GameWinLayer::kReplayEnergy);
    // This tap falls between the choice and the rebuild and must be ignored; the check for no
    // world map entry below depends on it.
    tap(win->homeButton);
    // The rebuild doesn't happen inside the tap handler, so frames have to run before the new
    // state can be seen.
    env.harness.frame();
    env.harness.frame();
    env.harness.frame();
    GameScene* replay = GameScene::getRunningGameScene();
    // The same scene, built afresh in place.
    ASSERT_EQ(replay, first);
    EXPECT_FALSE(replay->finished);
    EXPECT_EQ(replay->movesUsed, 0);
    EXPECT_EQ(replay->level, kLevel);
    EXPECT_EQ(replay->getChildByName("GameWinLayer"), nullptr);
    EXPECT_EQ(logs.count("scene: world map"), 0u);
    EXPECT_EQ(data()->getLevelStar(kLevel), 2) << "the stars were saved before the replay";
    // The stars are stored, so a later win cannot pay them again: the replay pays them now, saved.
    EXPECT_EQ(data()->getItemNumber(TTItem::GOLD), 5 + 32);
    TTDataManager::destroyInstance();
    DTCfgFile::destroyDefault();
    EXPECT_EQ(data()->getItemNumber(TTItem::GOLD), 5 + 32);
}

TEST_F(WinDialog, AgainWithoutEnergyOffersItAndDecliningGoesHomeWithTheRewards) {
    open();
    data()->items[TTItem::ENERGY] = 3;
    // The countdown has just started, so the world map adds no energy on entry.
    data()->energyTimeStart = TTHelper::getInstance()->getOnlineSecond();
    GameWinLayer* win = winWith(1);
    unlock();
    tap(win->againButton);
    auto* offer =
        dynamic_cast<MyBaseLayer*>(Director::getInstance()->getRunningScene()->getChildByName("GiftLayer"));
    // The cast gives null both for a missing node and for one of another type, so this covers
    // both.
    ASSERT_NE(offer, nullptr);
    // GiftLayer also appears before the loss dialog, so its name alone doesn't tell which offer is
    // open.
    EXPECT_EQ(data()->currentOffer, static_cast<int>(OfferType::GIFT_ENERGY));
    LogCapture logs;
    env.harness.advance(1.1);
    tap(ui::seekWidgetByName(offer->rootLayout, "bt_close"));
    env.harness.advance(1.2);
    EXPECT_EQ(logs.count("next 0"), 1u);
    // Neither the failed replay nor the declined offer may change the energy.
    EXPECT_EQ(data()->getItemNumber(TTItem::ENERGY), 3);
}

class LossDialog : public ResultStage {
protected:
    // The new-player offer after a first loss has its own test.
    void SetUp() override {
        ResultStage::SetUp();
        DTCfgFile::defaultConfigure()->setBoolForKey("new_play_gift_done", true);
    }
    // Running out of moves brings up a GiftLayer first, and the loss dialog comes only after that
    // is closed. Returns null if the offer didn't appear, so callers that use the result should
    // check it.
    GameLossLayer* lose() {
        runOutOfMoves();
        auto* offer = dialog<GiftLayer>("GiftLayer");
        if (!offer) return nullptr;
        offer->close();
        return dialog<GameLossLayer>("GameLossLayer");
    }
};

// Goes through one to six targets and checks position, scale, picture, met or missed mark and
// remaining count of each slot.
TEST_F(LossDialog, SlotsShowMetAndMissedTargetsPlacedByTheirNumber) {
    const struct Case {
        // Pairs of target key and needed count: "e1-3 o3-4" asks for 3 of e1 and 4 of o3.
        std::string targets;
        // One entry for each target, so its length also tells how many slots must be visible.
        std::vector<float> x;
        float scale;
    } cases[] = {
        {"e2-12", {205}, 1.3f},
        {"e1-3 o3-4", {141, 265}, 1.3f},
        {"e1-3 e2-3 e3-3", {126, 209, 296}, 1.0f},
        {"e1-3 e2-3 e3-3 e4-3", {74, 169, 264, 359}, 1.0f},
        {"e1-3 e2-3 e3-3 e4-3 e5-3", {44, 129, 215, 300, 386}, 1.0f},
        {"e1-3 e2-3 e3-3 e4-3 e5-3 e6-3", {20, 96, 172, 248, 324, 400}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targets);
        open(c.targets);
        // With more than one, the first target (in key order) is met, the others not.
        bool firstMet = c.x.size() > 1;
        // 99 is above every count in the table, so this target is surely met. A lone target is
        // also the last one, which has to stay missed, so it is left out here.
        if (firstMet) scene->collected[scene->targets.begin()->first] = 99;
        // The last one got part of the way.
        scene->collected[scene->targets.rbegin()->first] = 1;
        GameLossLayer* loss = lose();
        ASSERT_NE(loss, nullptr);
        Node* panel = loss->rootLayout->getChildByName("panel_target");
        // Walks the targets in key order alongside the slots, and steps on only for a used slot.
        auto target = scene->targets.begin();
        for (int k = 1; k <= target_tally::kSlots; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            Node* slot = panel->getChildByName("target_" + std::to_string(k));
            bool used = k <= static_cast<int>(c.x.size());
            EXPECT_EQ(slot->isVisible(), used);
            if (!used) continue;
            EXPECT_EQ(slot->getPosition(), Vec2(c.x[k - 1], 0));
            EXPECT_FLOAT_EQ(slot->getScale(), c.scale);
            const std::string& key = (target++)->first;
            // The first letter of the key picks the folder: e1 gives "element/e_1_0.png" and o3
            // gives "obstruction/ob_3.png".
            std::string picture = key[0] == 'e' ? "element/e_" + key.substr(1) + "_0.png"
                                                : "obstruction/ob_" + key.substr(1) + ".png";
            EXPECT_EQ(static_cast<ui::ImageView*>(slot->getChildByName("target"))->getFile(), picture);
            bool met = k == 1 && firstMet;
            EXPECT_EQ(slot->getChildByName("true")->isVisible(), met);
            EXPECT_EQ(slot->getChildByName("false")->isVisible(), !met);
            // How far it was: the count still missing beside each missed target.
            auto* left = static_cast<ui::Text*>(slot->getChildByName("left"));
            EXPECT_EQ(left->isVisible(), !met);
            if (!met) {
                EXPECT_EQ(left->getString(), std::to_string(scene->remainingOf(key)) + " left");
            }
        }
        auto* lastLeft = static_cast<ui::Text*>(
            panel->getChildByName("target_" + std::to_string(c.x.size()))->getChildByName("left"));
        // Works the number out from the target itself instead of asking remainingOf(): for "e2-12"
        // with 1 collected it must read "11 left".
        EXPECT_EQ(lastLeft->getString(), std::to_string(scene->targets.rbegin()->second - 1) + " left");
    }
}

// Gives the level task counts and items that a win would have recorded, and checks that a loss
// drops them.
TEST_F(LossDialog, RecordsNoWinAndSavesWithLevelItemsCleared) {
    data()->setCurMaxLevel(3);
    open();
    scene->levelTaskCounts[TaskType::USE_ITEM] = 2;
    scene->levelTaskCounts[TaskType::REMOVE_OBSTACLE] = 5;
    data()->levelItems[TTItem::SHOVEL] = 2;
    ASSERT_NE(lose(), nullptr);
    EXPECT_EQ(data()->getDailyTaskCount(TaskType::USE_ITEM), 0);
    EXPECT_EQ(data()->getDailyTaskCount(TaskType::REMOVE_OBSTACLE), 0);
    EXPECT_EQ(data()->getCurMaxLevel(), 3);
    EXPECT_EQ(data()->getLevelStar(kLevel), 0);
    // With the level's two shovels gone, the total equals the stock in the inventory alone.
    EXPECT_EQ(data()->getItemNumber(TTItem::SHOVEL), data()->items[TTItem::SHOVEL]);
    EXPECT_EQ(hostCalls("das_call").back(), (std::vector<HostArg>{0, kLevel, std::string("fail")}));
    // Looks in the written profile, not in memory, to prove that the loss was saved.
    EXPECT_NE(env.readProfile().find("\"star_7\":0"), std::string::npos) << "saved";
}

// Loses twice in the same scene: the first time to replay, the second time to leave.
TEST_F(LossDialog, AgainReplaysOnTheNextFrameAndCloseLeavesEmptyHandedOnce) {
    open();
    GameLossLayer* loss = lose();
    GameScene* first = scene;
    // Read before the tap, so that a charge made at once would show up too.
    int energy = data()->getItemNumber(TTItem::ENERGY);
    tap(loss->againButton);
    EXPECT_FALSE(loss->againButton->isBright());
    EXPECT_FALSE(loss->closeButton->isBright());
    EXPECT_EQ(GameScene::getRunningGameScene(), first);
    loss->close();  // the back key during the replay changes nothing
    env.harness.frame();
    env.harness.frame();
    env.harness.frame();
    ASSERT_EQ(GameScene::getRunningGameScene(), first);
    EXPECT_FALSE(first->finished);
    EXPECT_EQ(first->getChildByName("GameLossLayer"), nullptr);
    EXPECT_EQ(data()->getItemNumber(TTItem::ENERGY), energy) << "a replay after a loss is free";

    // Points the fixture at the replayed scene before lose() is used again.
    scene = GameScene::getRunningGameScene();
    loss = lose();
    ASSERT_NE(loss, nullptr);
    LogCapture logs;
    tap(loss->closeButton);
    tap(loss->againButton);
    loss->close();
    env.harness.advance(1.2);
    EXPECT_EQ(logs.count("scene: world map at level"), 1u);
    // No rewards and every flag 0, logged once although three exits were tried.
    EXPECT_EQ(logs.count("given rewards [ ], first clear 0, next 0, e50 0"), 1u);
}

using ResultDrop = ResultStage;

// Checks that both dialogs drop in alike, whichever way the level ended.
TEST_F(ResultDrop, BothResultsFallInFromAboveOverADimmer) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        open();
        if (won) {
            win(2);
        } else {
            // Ends the level directly instead of running out of moves, so there is no offer to
            // close before the loss dialog.
            scene->finished = true;
            scene->gameLoss();
        }
        auto* result = dialog<MyBaseLayer>(won ? "GameWinLayer" : "GameLossLayer");
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result->dimmer, nullptr);
        EXPECT_EQ(result->getPosition(), Vec2(0, 0));
        // The dialog node itself stays at the origin; only its layout starts 1136 higher and moves
        // down.
        EXPECT_EQ(result->rootLayout->getPosition(), Vec2(0, 1136));
        env.harness.advance(1.1);
        EXPECT_EQ(result->rootLayout->getPosition(), Vec2(0, 0));
    }
}

}  // namespace

TEST_F(LossDialog, ResultDialogsFallInOverADimmerThatKeepsTouchesOffTheLevel) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        open();
        MyBaseLayer* result = nullptr;
        if (won) {
            win(3);
            result = dialog<GameWinLayer>("GameWinLayer");
        } else {
            result = lose();
        }
        ASSERT_NE(result, nullptr);
        ASSERT_NE(result->dimmer, nullptr);
        EXPECT_EQ(result->dimmer->getOpacity(), 200);
        // The layout falls in; the dimmer under it stays over the whole screen.
        EXPECT_EQ(result->getPosition(), Vec2(0, 0));
        EXPECT_EQ(result->rootLayout->getPosition(), Vec2(0, 1136));
        env.harness.advance(1.5);
        EXPECT_EQ(result->rootLayout->getPosition(), Vec2(0, 0));
        // The pause button belongs to the level under the dialog. Without a dimmer that takes the
        // touch, this tap could open a PauseLayer.
        tap(ui::seekWidgetByName(scene->rootLayout, "pause"));
        EXPECT_TRUE(dialogsNamed("PauseLayer").empty());
    }
}
