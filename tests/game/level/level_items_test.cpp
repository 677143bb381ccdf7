/*
 * Drives the item buttons, the role's skill and the offers that stand in when either runs short,
 * by tapping real widgets in an opened level. A press takes an item from the shared player data,
 * arms the board and shows an overlay; a tap on a cell then strikes and hides it. Without stock or
 * points the press opens a GiftLayer, and confirming it carries the same press through. Tests set
 * the player data before opening the level, because the counts on the buttons are drawn from it
 * then.
 */
#include <gtest/gtest.h>

#include "LevelStage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/board/BoardGeometry.h"
#include "game/shop/GiftLayer.h"
#include "game/ui/TTHelper.h"

using namespace engine;

namespace {

class LevelItems : public LevelStage {
protected:
    static TTDataManager* data() { return TTDataManager::getInstance(); }
    MapLayer* board() const { return scene->mapLayer; }

    // The player data is a singleton that outlives a scene, so both stores are emptied here: a
    // button shows the sum of items and levelItems. Tests that need another role than 1 set it
    // before opening.
    void SetUp() override {
        LevelStage::SetUp();
        for (TTItem item : {TTItem::TALISMAN, TTItem::BOMB, TTItem::SHOVEL, TTItem::STEP_5}) {
            data()->items[item] = 0;
            data()->levelItems[item] = 0;
        }
        data()->setCurRole(1);
    }
    // Ties the enum's values to the layout's names: the item with value 2 is pressed through
    // "item_2".
    void pressItem(TTItem item) {
        env.harness.tap(
            centreOf(widget("item_" + std::to_string(static_cast<int>(item)))->getChildByName("item_bt")));
    }
    void pressSkill() { env.harness.tap(centreOf(scene->skillButton)); }
    void tapCell(int row, int col) {
        env.harness.tap(board()->mapNode->convertToWorldSpace(board::cellCentre(row, col)));
    }
    // The widgets are stored from 0 while the items count from 1. A hidden number means none is
    // owned, which the tests read as "add".
    std::string shownCount(TTItem item) const {
        ui::Widget* number = scene->itemNumbers[static_cast<int>(item) - 1];
        return number->isVisible() ? static_cast<ui::TextAtlas*>(number)->getString() : "add";
    }
    // Gives null when no offer is open.
    GiftLayer* offer() const { return dynamic_cast<GiftLayer*>(env.harness.find("GiftLayer")); }
    // An offer must already be open, as its pointer is used unchecked here.
    void answerOffer(const char* button) {
        env.harness.advance(1.1);  // the offer's opening
        env.harness.tap(centreOf(ui::seekWidgetByName(offer()->rootLayout, button)));
    }
    std::string overlayText() const {
        return static_cast<ui::Text*>(scene->itemEffectPanel->getChildByName("des"))->getString();
    }
    Node* overlayPicture() const { return scene->itemEffectPanel->getChildByName("img_item"); }
    // Taking the effects empties the recorded list, so a call counts the sounds since the last
    // take and also discards those with other keys.
    int sounds(const std::string& key) {
        int n = 0;
        for (const auto& effect : env.harness.audio().takeEffects())
            n += effect.file == data()->soundFiles[key];
        return n;
    }
    // The gauge filled to `points` by the board.
    void fillSkill(int points) {
        // The update does the rest: it caps the points at the maximum, redraws the bar and starts
        // the sound and hand of a full gauge.
        scene->skillPoints = points;
        scene->updateSkillInfo();
    }
};

// With 2 owned and 1 for this level the button shows 3; the press spends the level's own one
// first, so 0 and 2 remain and the button shows 2.
TEST_F(LevelItems, AnOwnedItemArmsWithItsOverlayLevelOnlyOnesFirstAndTheStrikeHidesIt) {
    const struct Case {
        TTItem item;
        const char* text;
    } cases[] = {
        {TTItem::TALISMAN, "talisman_des"},
        {TTItem::BOMB, "bomb_des"},
        {TTItem::SHOVEL, "shovel_des"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        data()->items[c.item] = 2;
        data()->levelItems[c.item] = 1;
        open("e1-10");
        EXPECT_EQ(shownCount(c.item), "3");
        pressItem(c.item);
        EXPECT_EQ(board()->armedItem, static_cast<int>(c.item));
        EXPECT_EQ(data()->levelItems[c.item], 0);
        EXPECT_EQ(data()->items[c.item], 2);
        EXPECT_EQ(shownCount(c.item), "2");
        // The use is counted at the press, before the strike.
        EXPECT_EQ(scene->levelTaskCounts[TaskType::USE_ITEM], 1);
        EXPECT_TRUE(scene->itemEffectPanel->isVisible());
        EXPECT_FALSE(scene->bottleSprite->isVisible());
        EXPECT_TRUE(overlayPicture()->isVisible());
        EXPECT_EQ(static_cast<ui::ImageView*>(overlayPicture())->getFile(), data()->getItemFileName(c.item));
        EXPECT_EQ(overlayText(), data()->texts[c.text]);
        // Two empty texts would pass the comparison above, so this proves that the description
        // exists.
        EXPECT_FALSE(overlayText().empty());
        tapCell(5, 5);
        EXPECT_EQ(board()->armedItem, -1);
        EXPECT_FALSE(scene->itemEffectPanel->isVisible());
        EXPECT_TRUE(scene->bottleSprite->isVisible());
    }
}

// The five moves count at once, 12 + 5 = 17, but the label stays at 12 until the flight lands
// about a second later.
TEST_F(LevelItems, ExtraMovesFromTheButtonFlyFiveMovesInWithoutAnOverlay) {
    data()->items[TTItem::STEP_5] = 1;
    open("e1-10", 12);
    // Drops the sounds of opening the level, so that the count below covers the press alone.
    env.harness.audio().takeEffects();
    pressItem(TTItem::STEP_5);
    EXPECT_EQ(scene->movesTotal - scene->movesUsed, 17);
    EXPECT_EQ(board()->armedItem, -1);
    EXPECT_FALSE(scene->itemEffectPanel->isVisible());
    EXPECT_EQ(shownCount(TTItem::STEP_5), "add");
    EXPECT_EQ(sounds("add_step"), 1);
    EXPECT_EQ(scene->stepLabel->getString(), "12");
    env.harness.advance(1.05);
    EXPECT_EQ(scene->stepLabel->getString(), "17");
}

// Confirming continues the press that opened the offer: the item is taken and armed without a
// second tap on its button.
TEST_F(LevelItems, WithNoneTheItemsOfferOpensAndItsGrantIsUsedAtOnce) {
    open("e1-10");
    EXPECT_EQ(shownCount(TTItem::BOMB), "add");
    pressItem(TTItem::BOMB);
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(offer()->kind, OfferType::GIFT_ITEM);
    // Nothing may be armed while the offer is still unanswered.
    EXPECT_EQ(board()->armedItem, -1);
    answerOffer("bt_confirm");
    // The offer grants three bombs; one is taken and armed.
    EXPECT_EQ(board()->armedItem, static_cast<int>(TTItem::BOMB));
    EXPECT_EQ(data()->items[TTItem::BOMB], 2);
    EXPECT_EQ(shownCount(TTItem::BOMB), "2");
    EXPECT_TRUE(scene->itemEffectPanel->isVisible());
}

TEST_F(LevelItems, ClosingTheItemsOfferArmsNothingAndTheButtonsWorkAgain) {
    open("e1-10");
    pressItem(TTItem::SHOVEL);
    ASSERT_NE(offer(), nullptr);
    answerOffer("bt_close");
    EXPECT_EQ(board()->armedItem, -1);
    EXPECT_FALSE(scene->itemEffectPanel->isVisible());
    EXPECT_EQ(data()->getItemNumber(TTItem::SHOVEL), 0);
    EXPECT_EQ(scene->levelTaskCounts[TaskType::USE_ITEM], 0);
    // Changed behind the scene's back without a redraw: the next press has to look at the stock
    // itself, not at the count on the button.
    data()->items[TTItem::SHOVEL] = 1;
    env.harness.advance(1.1);
    pressItem(TTItem::SHOVEL);
    EXPECT_EQ(board()->armedItem, static_cast<int>(TTItem::SHOVEL));
}

// Arms something or ends the level, then presses the buttons and expects no change in stock,
// moves, points, gold or sound.
TEST_F(LevelItems, WhileSomethingIsArmedOrTheLevelIsDecidedTheButtonsDoNothing) {
    enum class State { ITEM_ARMED, SKILL_ARMED, FINISHED };
    for (State state : {State::ITEM_ARMED, State::SKILL_ARMED, State::FINISHED}) {
        SCOPED_TRACE(static_cast<int>(state));
        data()->items[TTItem::BOMB] = 1;
        data()->items[TTItem::TALISMAN] = 1;
        data()->items[TTItem::STEP_5] = 1;
        // Role 2 has the skill that stays armed on the board. The other states use role 3, whose
        // skill acts at once on the moves, so a press that slipped through would show.
        data()->setCurRole(state == State::SKILL_ARMED ? 2 : 3);
        open("e1-10");
        int gold = data()->getItemNumber(TTItem::GOLD);
        if (state == State::ITEM_ARMED) pressItem(TTItem::BOMB);
        // Filled in each state, so that a skill press which does nothing is refused for the state
        // and not for lack of points.
        fillSkill(scene->skillMax);
        if (state == State::SKILL_ARMED) pressSkill();
        if (state == State::FINISHED) scene->finished = true;
        int moves = scene->movesUsed;
        // Taken after the arming above, whose own sounds would otherwise fail the silence check at
        // the end.
        env.harness.audio().takeEffects();

        pressItem(TTItem::TALISMAN);
        pressItem(TTItem::STEP_5);
        pressItem(TTItem::SHOVEL);  // none owned: no offer either
        pressSkill();
        EXPECT_EQ(data()->items[TTItem::TALISMAN], 1);
        EXPECT_EQ(data()->items[TTItem::STEP_5], 1);
        EXPECT_EQ(offer(), nullptr);
        EXPECT_EQ(scene->movesUsed, moves) << "neither extra moves nor role 3's skill";
        EXPECT_EQ(board()->armedItem, state == State::ITEM_ARMED ? static_cast<int>(TTItem::BOMB) : -1);
        EXPECT_EQ(board()->armedSkill, state == State::SKILL_ARMED ? 2 : -1);
        // Arming the skill has already spent its points; in the other states the gauge must still
        // be full.
        EXPECT_EQ(scene->skillPoints, state == State::SKILL_ARMED ? 0 : scene->skillMax);
        EXPECT_EQ(data()->getItemNumber(TTItem::GOLD), gold);
        EXPECT_TRUE(env.harness.audio().takeEffects().empty()) << "not even the button sound";
    }
}

TEST_F(LevelItems, TheGaugeFillsToItsMaximumWithTheSoundAndTheFirstTimeHandOnce) {
    data()->setCurRole(2);
    // Marks the hand as not yet shown, so the first full gauge brings it and sets the flag.
    data()->guideSkill = false;
    open("e1-10");
    ASSERT_EQ(scene->skillMax, 40);
    auto* bar = static_cast<ui::LoadingBar*>(widget("skill_bar"));
    Node* full = widget("ex_skill")->getChildByName("full_effect");
    env.harness.audio().takeEffects();
    // 10 of 40 points is 25 percent.
    fillSkill(10);
    EXPECT_FLOAT_EQ(bar->getPercent(), 25.0f);
    EXPECT_FALSE(full->isVisible());
    // Overfilled on purpose: 52 is cut to the maximum of 40.
    fillSkill(52);
    EXPECT_EQ(scene->skillPoints, 40);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f);
    EXPECT_TRUE(full->isVisible());
    EXPECT_EQ(sounds("skill_max"), 1);
    ASSERT_NE(TTHelper::getInstance()->guideHand.get(), nullptr);
    EXPECT_EQ(TTHelper::getInstance()->guideHand->getPosition(),
              scene->skillButton->getParent()->convertToWorldSpace(scene->skillButton->getPosition()));
    EXPECT_TRUE(data()->guideSkill);
    // More pieces on a full gauge: no second sound, past the sound throttle too.
    env.harness.advance(0.3);
    fillSkill(41);
    EXPECT_EQ(sounds("skill_max"), 0);

    // Used and filled again: the sound comes again, the hand does not.
    pressSkill();
    EXPECT_EQ(TTHelper::getInstance()->guideHand.get(), nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.0f);
    EXPECT_FALSE(full->isVisible());
    env.harness.advance(0.3);
    // Drops the sounds of using the skill, after a wait past the throttle, so that a missing sound
    // here would be the gauge's fault.
    env.harness.audio().takeEffects();
    fillSkill(40);
    EXPECT_EQ(sounds("skill_max"), 1);
    EXPECT_EQ(TTHelper::getInstance()->guideHand.get(), nullptr);
}

TEST_F(LevelItems, EachRolesSkillEmptiesTheGaugeAndCountsATaskEvent) {
    for (int role : {1, 2, 3}) {
        SCOPED_TRACE("role " + std::to_string(role));
        data()->setCurRole(role);
        open("e1-10", 12);
        // The daily count carries over from one role to the next, so the check is on its increase.
        int skills = data()->getDailyTaskCount(TaskType::USE_SKILL);
        std::string before = boardText(*board());
        fillSkill(scene->skillMax);
        pressSkill();
        EXPECT_EQ(scene->skillPoints, 0);
        EXPECT_EQ(data()->getDailyTaskCount(TaskType::USE_SKILL), skills + 1);
        switch (role) {
            case 1: {
                // The board waits under the effect, then every piece is replaced.
                EXPECT_TRUE(board()->boardBusy);
                // The effect was just added to the scene, which makes it the last child.
                auto* sweep = dynamic_cast<ParticleSystem*>(scene->getChildren().back());
                ASSERT_NE(sweep, nullptr);
                float life = sweep->getLife();
                // Keeps the first wait below positive.
                ASSERT_GT(life, 0.1f);
                // The board changes when the effect ends: at life - 0.05 s it must be untouched,
                // and 0.1 s later, just past the end, it must be new.
                env.harness.advance(life - 0.05);
                EXPECT_EQ(boardText(*board()), before);
                env.harness.advance(0.1);
                EXPECT_NE(boardText(*board()), before);
                // The new pieces are there but the board still refuses moves; it is released
                // within the next second.
                EXPECT_TRUE(board()->boardBusy);
                env.harness.advance(1.0);
                EXPECT_FALSE(board()->boardBusy);
                break;
            }
            case 2:
                EXPECT_EQ(board()->armedSkill, 2);
                EXPECT_TRUE(scene->itemEffectPanel->isVisible());
                EXPECT_FALSE(overlayPicture()->isVisible());
                EXPECT_EQ(overlayText(), data()->texts["person_2_skill_des"]);
                // The strike disarms the skill, which also takes the overlay away.
                tapCell(5, 5);
                EXPECT_EQ(board()->armedSkill, -1);
                EXPECT_FALSE(scene->itemEffectPanel->isVisible());
                break;
            case 3:
                // Role 3 gains three moves, 12 + 3 = 15, and leaves the pieces alone.
                EXPECT_EQ(scene->movesTotal - scene->movesUsed, 15);
                EXPECT_EQ(boardText(*board()), before);
                break;
        }
    }
}

TEST_F(LevelItems, ShortOfPointsTheSkillOfferOpensAndItsGrantFiresTheSkill) {
    data()->setCurRole(2);
    open("e1-10");
    // One point short of the 40 that role 2 needs.
    fillSkill(39);
    pressSkill();
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(offer()->kind, OfferType::GIFT_SKILL);
    EXPECT_EQ(offer()->getParent(), scene);
    EXPECT_EQ(offer()->getLocalZOrder(), 9999);
    EXPECT_EQ(board()->armedSkill, -1);
    answerOffer("bt_confirm");
    EXPECT_EQ(board()->armedSkill, 2);
    EXPECT_EQ(scene->skillPoints, 0);

    // Closed, the offer fires nothing and the points stay.
    open("e1-10");
    // Repeated on a fresh level to answer the other way.
    fillSkill(39);
    pressSkill();
    answerOffer("bt_close");
    EXPECT_EQ(board()->armedSkill, -1);
    EXPECT_EQ(scene->skillPoints, 39);
}

}  // namespace
