/*
 * Follows a level from its last move through the extra-moves offer to more play, a loss or a late
 * win. Each test opens a level with a target string and a number of moves, lets the moves run out,
 * and then closes the offer by one of its buttons. Running out only opens the offer; the level is
 * decided when the offer closes, and the targets are looked at again at that point. The data
 * singleton outlives each open, so item counts are compared with values read beforehand.
 */
#include <gtest/gtest.h>

#include "ResultStage.h"
#include "engine/ui/Text.h"
#include "game/data/DTCfgFile.h"
#include "game/level/GameLossLayer.h"
#include "game/ui/TTHelper.h"

using namespace engine;

namespace {

class ExtraMoves : public ResultStage {
protected:
    GiftLayer* offer() const { return dialog<GiftLayer>("GiftLayer"); }
    // Waits for the opening to end before it taps, and needs an open offer, since offer() is
    // dereferenced unchecked.
    void confirm() {
        env.harness.advance(1.1);  // the offer's opening
        tap(ui::seekWidgetByName(offer()->rootLayout, "bt_confirm"));
    }
};

TEST_F(ExtraMoves, OutOfMovesOpensTheOfferOnce) {
    open("e1-10", 12);
    runOutOfMoves();
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(offer()->kind, OfferType::ADD_STEP);
    EXPECT_EQ(offer()->getLocalZOrder(), 9999);
    EXPECT_EQ(scene->mapLayer->levelState, LevelState::OUT_OF_MOVES);
    EXPECT_FALSE(scene->finished);
    // The board settles again while the offer is open; no hand points under it.
    scene->updateInfo();
    scene->updateInfo();
    EXPECT_EQ(dialogsNamed("GiftLayer").size(), 1u);
    EXPECT_EQ(TTHelper::getInstance()->guideHand.get(), nullptr);
    EXPECT_EQ(scene->getChildByName("GameLossLayer"), nullptr);
}

TEST_F(ExtraMoves, TheOfferSaysHowManyOfEachTargetAreStillMissing) {
    open("e1-10 e2-4 o3-6", 12);
    // 7 of 10 leaves 3, 4 of 4 is met, and the untouched o3 still lacks all 6.
    scene->collected["e1"] = 7;
    scene->collected["e2"] = 4;
    runOutOfMoves();
    ASSERT_NE(offer(), nullptr);
    Node* panel = offer()->rootLayout->getChildByName("panel_target");
    ASSERT_NE(panel, nullptr);
    const struct {
        int slot;
        bool met;
        const char* left;
    } slots[] = {{1, false, "3 left"}, {2, true, nullptr}, {3, false, "6 left"}};
    for (const auto& want : slots) {
        SCOPED_TRACE("slot " + std::to_string(want.slot));
        Node* slot = panel->getChildByName("target_" + std::to_string(want.slot));
        EXPECT_TRUE(slot->isVisible());
        EXPECT_EQ(slot->getChildByName("true")->isVisible(), want.met);
        auto* left = static_cast<ui::Text*>(slot->getChildByName("left"));
        // A slot shows either its tick or its text, so a met target has no text to compare.
        EXPECT_EQ(left->isVisible(), !want.met);
        if (want.left) {
            EXPECT_EQ(left->getString(), want.left);
        }
    }
    EXPECT_FALSE(panel->getChildByName("target_4")->isVisible());
}

TEST_F(ExtraMoves, AcceptedFiveMovesFlyInAndPlayGoesOn) {
    open("e1-10", 12);
    int steps = data()->getItemNumber(TTItem::STEP_5);
    int gold = data()->getItemNumber(TTItem::GOLD);
    runOutOfMoves();
    EXPECT_FALSE(scene->stepLabel->isVisible());
    confirm();
    EXPECT_EQ(offer(), nullptr);
    // Checked as a difference, so it does not matter which of the two counters the five moves
    // change.
    EXPECT_EQ(scene->movesTotal - scene->movesUsed, 5);
    EXPECT_EQ(scene->mapLayer->levelState, LevelState::PLAYING);
    EXPECT_FALSE(scene->finished);
    // The granted STEP_5 was the one used; the gold stays.
    EXPECT_EQ(data()->getItemNumber(TTItem::STEP_5), steps);
    EXPECT_EQ(data()->getItemNumber(TTItem::GOLD), gold + 20);
    EXPECT_EQ(scene->levelTaskCounts[TaskType::USE_ITEM], 1);
    // The label shows at once and counts the moves when the flight lands, a second later.
    EXPECT_TRUE(scene->stepLabel->isVisible());
    EXPECT_EQ(scene->stepLabel->getString(), "0");
    // Just past the one-second flight.
    env.harness.advance(1.05);
    EXPECT_EQ(scene->stepLabel->getString(), "5");
    EXPECT_EQ(scene->getChildByName("GameLossLayer"), nullptr);

    // Play goes on: the next time the moves run out, the offer comes again.
    runOutOfMoves();
    EXPECT_NE(offer(), nullptr);
}

TEST_F(ExtraMoves, DeclinedTheLevelIsLostAndOnlyTheFirstLossBringsTheNewPlayerOffer) {
    // Both runs share the stored new_play_gift_done flag, so the second loss finds the gift
    // already given.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("loss " + std::to_string(run));
        open("e1-10 o3-2", 12);
        runOutOfMoves();
        env.harness.advance(1.1);
        tap(ui::seekWidgetByName(offer()->rootLayout, "bt_close"));
        EXPECT_TRUE(scene->finished);
        EXPECT_EQ(scene->mapLayer->levelState, LevelState::LOST);
        auto* loss = dialog<GameLossLayer>("GameLossLayer");
        ASSERT_NE(loss, nullptr);
        EXPECT_EQ(loss->getLocalZOrder(), 100);
        std::vector<Node*> offers = dialogsNamed("GiftLayer");
        if (run == 1) {
            ASSERT_EQ(offers.size(), 1u);
            auto* gift = static_cast<GiftLayer*>(offers[0]);
            EXPECT_EQ(gift->kind, OfferType::GIFT_NEW);
            EXPECT_EQ(gift->getLocalZOrder(), 100);
            // Above the loss dialog.
            EXPECT_GT(gift->getOrderOfArrival(), loss->getOrderOfArrival());
        } else {
            EXPECT_TRUE(offers.empty());
        }
        // A late loss continuation does nothing more.
        scene->loseLevel();
        EXPECT_EQ(dialogsNamed("GameLossLayer").size(), 1u);
    }
    EXPECT_TRUE(DTCfgFile::defaultConfigure()->getBoolForKey("new_play_gift_done"));
}

// A jar that lands after the last move's check meets the targets while the offer is open:
// whichever button closes it, the level is won; a bought offer's moves stay in the bag.
TEST_F(ExtraMoves, TargetsMetWhileTheOfferIsOpenWinTheLevel) {
    struct Case {
        const char* button;
        int stepsGained, goldGained;
    };
    for (const Case& c : {Case{"bt_close", 0, 0}, Case{"bt_confirm", 1, 20}}) {
        SCOPED_TRACE(c.button);
        open("e1-10", 12);
        int steps = data()->getItemNumber(TTItem::STEP_5);
        int gold = data()->getItemNumber(TTItem::GOLD);
        runOutOfMoves();
        ASSERT_NE(offer(), nullptr);
        // Written straight into the counts with no updateInfo, so nothing notices the met target
        // until a button closes the offer.
        scene->collected["e1"] = 10;
        env.harness.advance(1.1);
        tap(ui::seekWidgetByName(offer()->rootLayout, c.button));
        env.harness.advance(2);
        EXPECT_EQ(offer(), nullptr);
        EXPECT_TRUE(scene->finished);
        EXPECT_EQ(scene->mapLayer->levelState, LevelState::TARGETS_MET);
        EXPECT_NE(scene->getChildByName("GameWinLayer"), nullptr);
        EXPECT_EQ(scene->getChildByName("GameLossLayer"), nullptr);
        // No move was left when the targets were met, and the five bought ones do not raise the
        // stars.
        EXPECT_EQ(scene->stars, 1);
        // Confirming still grants the STEP_5, but the won level has no use for it, so the count
        // rises by one.
        EXPECT_EQ(data()->getItemNumber(TTItem::STEP_5), steps + c.stepsGained);
        EXPECT_EQ(data()->getItemNumber(TTItem::GOLD), gold + c.goldGained);
    }
}

}  // namespace
