/*
 * Drives the dialog that opens before a level, on a real world map with a profile given as JSON. A
 * test opens the dialog, calls or taps its items and its start button, advances the harness clock
 * and then reads gold, energy and the items held for the level. Items are paid for when picked, so
 * each way out of the dialog matters: closing it or ending the game refunds them, while starting
 * the level carries them along. Offers for missing gold or energy are recorded in offers, and a
 * test that wants one granted sets grant beforehand.
 */
#include "game/level/LevelStartLayer.h"

#include "NodeCentre.h"
#include "TestPaths.h"
#include "WorldMapFixture.h"
#include "engine/ui/Text.h"
#include "game/board/MapLayer.h"
#include "game/data/DTCfgFile.h"
#include "game/level/GameScene.h"
#include "game/ui/TipLayer.h"

using namespace game_testing;

namespace {

class LevelStartTest : public WorldMapTest {
protected:
    // Points at the dialog opened last. After a close and a new opening it has to be looked up
    // again.
    LevelStartLayer* start = nullptr;

    // The world map at `level` with its start dialog open.
    void openStart(const std::string& json, int level = 1) {
        enter(json, level)->openLevel(level);
        start = dynamic_cast<LevelStartLayer*>(dialog("LevelStartLayer"));
        ASSERT_NE(start, nullptr);
        env.harness.advance(1.1);  // the drop-in
    }
    // What is held for the coming level: 1 once an item is bought, 0 again after its refund.
    int levelItem(TTItem item) { return TTDataManager::getInstance()->levelItems[item]; }
    // Counts over all host calls recorded so far, so the result grows through a test.
    int adCalls() {
        int n = 0;
        for (const auto& call : env.harness.host().calls)
            if (call.method == "showAdInterstitial") ++n;
        return n;
    }
};

TEST_F(LevelStartTest, ShowsTheLevelItsStarsAndItsTargets) {
    openStart(R"({"cur_max_level":3,"star_2":2})", 2);
    auto* number = dynamic_cast<engine::ui::TextAtlas*>(find(start->rootLayout, "level_number"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "2");
    engine::Node* stars = find(start->rootLayout, "panel_stars");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(find(find(stars, "star" + std::to_string(i) + "_bg"), "star")->isVisible(), i <= 2) << i;
    LevelTargets targets = TTDataManager::getInstance()->getLevelTarget(2);
    ASSERT_FALSE(targets.empty());
    engine::Node* panel = find(start->rootLayout, "panel_target");
    int slot = 1;
    // Sums the world x of the visible targets. Divided by their number it gives the middle of the
    // row, which has to match the panel's local origin.
    float middle = 0;
    for (const auto& [key, required] : targets) {
        engine::Node* target = find(panel, "target_" + std::to_string(slot++));
        EXPECT_TRUE(target->isVisible()) << key;
        middle += testing_support::centreOf(target).x;
    }
    // However few the targets, their row sits in the middle.
    EXPECT_NEAR(middle / targets.size(), panel->convertToWorldSpace(engine::Vec2(0, 0)).x, 0.5f);
    // slot now stands at the first unused place, and everything from there on must be hidden.
    for (; slot <= LevelStartLayer::kTargetSlots; ++slot)
        EXPECT_FALSE(find(panel, "target_" + std::to_string(slot))->isVisible()) << slot;
}

TEST_F(LevelStartTest, ShortOfGoldOpensTheGoldOfferAndDeselectRefunds) {
    openStart(R"({"item_100":120})");
    start->itemCall(1);  // talisman, 100
    EXPECT_EQ(gold(), 20);
    EXPECT_EQ(levelItem(TTItem::TALISMAN), 1);
    EXPECT_TRUE(start->itemChecks[0]->isVisible());
    // 50 is more than the 20 left, so nothing is charged or ticked and the offer opens instead. No
    // grant is set here, so the gold stays at 20.
    start->itemCall(2);  // bomb, 50
    EXPECT_EQ(gold(), 20);
    EXPECT_FALSE(start->itemChecks[1]->isVisible());
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0], OfferType::GIFT_GOLD);
    EXPECT_NE(start->getChildByName("GiftLayer"), nullptr);
    // A second call on a bought item takes it back and returns the full 100.
    start->itemCall(1);
    EXPECT_EQ(gold(), 120);
    EXPECT_EQ(levelItem(TTItem::TALISMAN), 0);
}

// The start dialog's prices, which are not those of the same items bought during play.
TEST_F(LevelStartTest, EachPreLevelItemCostsItsStartPrice) {
    const int prices[LevelStartLayer::kItemSlots] = {100, 50, 50, 100};
    openStart(R"({"item_100":1000})");
    int gold = 1000;
    for (int item = 1; item <= LevelStartLayer::kItemSlots; ++item) {
        start->itemCall(item);
        gold -= prices[item - 1];
        // The local gold hides the fixture's gold(), hence this->. It runs 900, 850, 800, 700.
        EXPECT_EQ(this->gold(), gold) << item;
        // The cast holds because the item slots 1 to 4 carry the same numbers as their TTItem
        // values.
        EXPECT_EQ(levelItem(static_cast<TTItem>(item)), 1) << item;
    }
}

TEST_F(LevelStartTest, AGrantedGoldOfferBuysTheItemAfterAll) {
    openStart(R"({"item_100":10})");
    // Has to be set before itemCall, because the offer is answered within that call: 10 + 100 - 50
    // leaves 60 without a second pick.
    grant = [](OfferType) { TTDataManager::getInstance()->addItem(TTItem::GOLD, 100, false); };
    start->itemCall(3);  // shovel, 50
    EXPECT_EQ(gold(), 60);
    EXPECT_EQ(levelItem(TTItem::SHOVEL), 1);
}

TEST_F(LevelStartTest, ClosingRefundsEveryBoughtItem) {
    openStart(R"({"item_100":300})");
    start->itemCall(2);
    start->itemCall(3);
    EXPECT_EQ(gold(), 200);
    env.harness.back();  // the world map's back key closes the start dialog
    EXPECT_EQ(gold(), 300);
    EXPECT_EQ(levelItem(TTItem::BOMB), 0);
    EXPECT_EQ(levelItem(TTItem::SHOVEL), 0);
    EXPECT_EQ(dialog("LevelStartLayer"), nullptr);
}

TEST_F(LevelStartTest, TheGameEndingWithTheDialogOpenGivesBackWhatItBought) {
    openStart(R"({"item_100":300})");
    start->itemCall(1);
    start->itemCall(2);
    ASSERT_EQ(gold(), 150);
    // The window closed or the host's nOnExit: the director ends, the scene leaves the stage,
    // then the game saves.
    engine::Director::getInstance()->end();
    // The end takes effect with the next frame, and the refund has to be done by then.
    env.harness.frame();
    ASSERT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_EQ(gold(), 300);
    EXPECT_EQ(levelItem(TTItem::TALISMAN), 0);
    EXPECT_EQ(levelItem(TTItem::BOMB), 0);
    TTDataManager::getInstance()->saveData();
    // The save follows the refund, so the profile holds 300 and not the 150 left after buying.
    // Otherwise the player would lose the price of items that are gone.
    EXPECT_NE(env.readProfile().find("\"item_100\":300"), std::string::npos);
}

TEST_F(LevelStartTest, WhatItBoughtGoesIntoTheLevelItStarts) {
    openStart(R"({"item_100":300,"item_8":20})");
    start->itemCall(2);
    start->start();
    env.harness.advance(1.8);  // the energy flight and the fade
    ASSERT_NE(GameScene::getRunningGameScene(), nullptr);
    // Leaving the dialog for the level must not refund: the 50 stay spent and the bomb is still
    // held.
    EXPECT_EQ(gold(), 250);
    EXPECT_EQ(levelItem(TTItem::BOMB), 1);
}

TEST_F(LevelStartTest, ALevelWhoseMapCannotBeReadNeverStartsAndTakesNoEnergy) {
    for (const char* map :
         {"maps/unreadable_csv.tmx", "maps/unreadable_tileset.tmx", "maps/no_such_map.tmx"}) {
        SCOPED_TRACE(map);
        // The override stays in force until it is cleared, so it is reset after the loop to give
        // later tests the real maps.
        MapLayer::setMapFileOverride(testing_support::fixturePath(map));
        openStart(R"({"item_8":30,"item_100":300})");
        start->itemCall(2);
        start->start();
        auto* tip = dynamic_cast<TipLayer*>(start->getChildByName("TipLayer"));
        ASSERT_NE(tip, nullptr) << "the dialog says so";
        EXPECT_EQ(tip->text->getString(), TTDataManager::getInstance()->texts["level_map_unreadable"]);
        // The comparison above would also hold if both texts were empty.
        EXPECT_FALSE(tip->text->getString().empty());
        // Longer than the 1.8 s a successful start needs, so a level that was merely late would
        // show up here.
        env.harness.advance(2.5);
        EXPECT_EQ(GameScene::getRunningGameScene(), nullptr);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(),
                  LevelSelectScene::getInstance()->getParent());
        EXPECT_EQ(energy(), 30);
        // The map still answers: the message, then the dialog with its refund.
        env.harness.back();
        env.harness.frame();
        EXPECT_EQ(start->getChildByName("TipLayer"), nullptr);
        // The first back key took only the message; the same dialog is still open and needs a
        // second one.
        ASSERT_EQ(dialog("LevelStartLayer"), start);
        env.harness.back();
        env.harness.frame();
        EXPECT_EQ(dialog("LevelStartLayer"), nullptr);
        EXPECT_EQ(gold(), 300);
    }
    MapLayer::setMapFileOverride("");
}

TEST_F(LevelStartTest, EveryFifthOpeningShowsTheAdvertisement) {
    openStart("{}");
    EXPECT_EQ(adCalls(), 0);
    for (int opening = 2; opening <= 10; ++opening) {
        start->close();
        LevelSelectScene::getInstance()->openLevel(1);
        start = dynamic_cast<LevelStartLayer*>(dialog("LevelStartLayer"));
        // Whole-number division: openings 2 to 4 expect 0, 5 to 9 expect 1 and the tenth expects
        // 2.
        EXPECT_EQ(adCalls(), opening / 5) << opening;
    }
    // The tenth opening shows an advertisement, so that call is the last one recorded.
    const auto& ad = env.harness.host().calls.back();
    EXPECT_EQ(ad.method, "showAdInterstitial");
    EXPECT_EQ(std::get<std::string>(ad.args.at(0)), "8732");
}

TEST_F(LevelStartTest, AnyBubbleRemovesTheBombHandForGood) {
    // Exactly the price of item 4, so the tap buys it and no gold offer gets in the way.
    openStart(R"({"item_100":100})");
    ASSERT_NE(start->getChildByName("hand"), nullptr);
    tap(find(find(start->rootLayout, "item_4"), "bubble"));
    EXPECT_EQ(start->getChildByName("hand"), nullptr);
    EXPECT_TRUE(DTCfgFile::defaultConfigure()->getBoolForKey("guideBuyBomb", false));
    EXPECT_EQ(levelItem(TTItem::STEP_5), 1);
    start->close();
    LevelSelectScene::getInstance()->openLevel(1);
    EXPECT_EQ(dialog("LevelStartLayer")->getChildByName("hand"), nullptr);
}

TEST_F(LevelStartTest, StartTakesFiveEnergyOnceWithinASecondAndRestartsTheCountdown) {
    // A countdown begun a minute ago would have about 240 s left, which tells a restarted one
    // apart.
    openStart(R"({"item_8":20,"energy_time_start":)" + std::to_string(now() - 60) + "}");
    engine::Node* button = find(start->rootLayout, "start");
    tap(button);
    EXPECT_EQ(TTDataManager::getInstance()->energyTimeStart, now());
    EXPECT_EQ(LevelSelectScene::getInstance()->energyCountdown, 299) << "five minutes again";
    env.harness.advance(0.5);
    // Half a second after the first tap this one is ignored: 20 - 5 leaves 15, where a second
    // charge would leave 10.
    tap(button);
    EXPECT_EQ(energy(), 15);
    env.harness.advance(1.8);  // the energy flight and the fade
    ASSERT_NE(GameScene::getRunningGameScene(), nullptr);
    EXPECT_EQ(GameScene::getRunningGameScene()->level, 1);
    EXPECT_EQ(energy(), 15);
}

TEST_F(LevelStartTest, ShortOfEnergyOpensTheEnergyOfferAndStartsOnceItIsGranted) {
    openStart(R"({"item_8":3,"energy_time_start":)" + std::to_string(now()) + "}");
    start->start();
    EXPECT_EQ(energy(), 3);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0], OfferType::GIFT_ENERGY);
    // Unlike the gold offer, which is a child of the dialog, this one hangs on the running scene.
    EXPECT_NE(engine::Director::getInstance()->getRunningScene()->getChildByName("GiftLayer"), nullptr);
    env.harness.advance(2.0);
    EXPECT_EQ(GameScene::getRunningGameScene(), nullptr) << "no level without the 5 points";

    grant = [](OfferType) { TTDataManager::getInstance()->addItem(TTItem::ENERGY, 10, false); };
    offers.clear();
    start->start();
    EXPECT_EQ(offers.size(), 1u);
    // 3 + 10 granted - 5 for the start. The same call that opened the offer goes on to start the
    // level.
    EXPECT_EQ(energy(), 8);
    env.harness.advance(1.8);
    EXPECT_NE(GameScene::getRunningGameScene(), nullptr);
}

}  // namespace
