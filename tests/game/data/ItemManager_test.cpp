/*
 * Drives the use-or-buy flow for items from the first call to its last continuation, in a running
 * scene with real confirmation dialogs. In the two fixtures offers are replaced by OfferDouble,
 * which stores both continuations until a test confirms or closes, while Outcome counts which end
 * of the flow ran. Tests set counts directly in the TTDataManager singleton, start a flow, answer
 * what opens, then compare counts, host calls and log lines. A flow that is still waiting shows as
 * success plus fail being 0.
 */
#include "game/data/ItemManager.h"

#include <gtest/gtest.h>

#include "BoardStage.h"
#include "GameTestEnv.h"
#include "LogCapture.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "game/shop/OfferOpener.h"
#include "game/shop/TipBuyLayer.h"

using game_testing::GameTestEnv;

namespace {

// Stands in for the offer dialogs: records what was opened and lets a test answer
// it, granting a bundle on confirm as the real offer does.
struct OfferDouble {
    struct Open {
        OfferType kind;
        ItemManager::Continuation onConfirm, onClose;
    };
    // Entries are kept after they are answered, so kinds() lists the offers in the order they
    // opened, answered ones included.
    std::vector<Open> opened;

    OfferDouble() {
        // The lambda holds this, so the opener must be cleared in the destructor before the double
        // goes away.
        offer_opener::setOpener([this](OfferType kind, offer_opener::Continuation yes,
                                       offer_opener::Continuation no) -> engine::Node* {
            opened.push_back({kind, std::move(yes), std::move(no)});
            return engine::Node::create();  // shown where the real offer would be
        });
    }
    ~OfferDouble() { offer_opener::setOpener({}); }

    // Confirms the latest offer with its grant.
    void confirm(std::map<TTItem, int> grant) {
        Open o = takeLatest();
        // The grant goes in before the continuation runs, because the continuation works with the
        // new counts: 50 gold plus 500 must already read 550 when the purchase is tried again.
        for (auto [item, count] : grant)
            TTDataManager::getInstance()->addItem(item, count, true);
        if (o.onConfirm) o.onConfirm();
    }
    void close() {
        Open o = takeLatest();
        if (o.onClose) o.onClose();
    }
    std::vector<OfferType> kinds() const {
        std::vector<OfferType> out;
        for (const Open& o : opened)
            out.push_back(o.kind);
        return out;
    }

private:
    Open takeLatest() {
        // A function that returns a value can't use ASSERT, so an empty list is recorded as a
        // failure and yields an Open with null continuations, which the callers test before
        // calling.
        EXPECT_FALSE(opened.empty());
        // Returned by copy: running a continuation may open another offer, and the push_back can
        // move the vector's storage from under a reference.
        Open o = opened.empty() ? Open{} : opened.back();
        return o;
    }
};

// How often each continuation of one flow ran.
struct Outcome {
    int success = 0, fail = 0;
    ItemManager::Continuation onSuccess() {
        // Captures this, so the Outcome must outlive the flow. Resetting with outcome = {} clears
        // the counters in place and leaves earlier continuations pointing at the same object.
        return [this] { ++success; };
    }
    ItemManager::Continuation onFail() {
        return [this] { ++fail; };
    }
};

// Taps take world coordinates, so the middle of the node, half its size in its own space, is
// converted first.
engine::Vec2 centreOf(engine::Node* n) {
    return n->convertToWorldSpace(
        engine::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
}

class ItemFlowTest : public ::testing::Test {
protected:
    // Declared first, so it exists before the scene is created and is destroyed after offers has
    // removed its opener.
    GameTestEnv env;
    engine::Scene* scene = engine::Scene::create();
    OfferDouble offers;
    Outcome outcome;

    void SetUp() override {
        engine::Director::getInstance()->runWithScene(scene);
        env.harness.frame();
    }
    TTDataManager& data() { return *TTDataManager::getInstance(); }
    void useBomb() {
        ItemManager::getInstance()->useItem(TTItem::BOMB, 1, outcome.onSuccess(), outcome.onFail());
    }
    TipBuyLayer* confirmation() const {
        return dynamic_cast<TipBuyLayer*>(scene->getChildByName("TipBuyLayer"));
    }
    std::string number(const char* name) const {
        auto* label =
            dynamic_cast<engine::ui::TextAtlas*>(engine::ui::seekWidgetByName(confirmation(), name));
        // A missing or differently typed label gives a text no expectation matches, so the
        // comparison fails instead of a null being dereferenced.
        return label ? label->getString() : "(none)";
    }
    // Taps "sure" or "close" of the open confirmation once it has opened.
    void answer(const char* button) {
        ASSERT_NE(confirmation(), nullptr);
        env.harness.advance(1.0);
        env.harness.tap(centreOf(engine::ui::seekWidgetByName(confirmation(), button)));
    }
};

TEST_F(ItemFlowTest, UsingWhatThePlayerHasTakesLevelOnlyItemsFirst) {
    // With 2 owned and 1 level-only, using one leaves 2 and 0; with 1 and 3 it leaves 1 and 2.
    // Owned bombs go down only when the level-only count is 0.
    struct Case {
        int owned, levelOnly;
        int ownedAfter, levelOnlyAfter;
    } cases[] = {{2, 0, 1, 0}, {2, 1, 2, 0}, {1, 3, 1, 2}};
    for (const Case& c : cases) {
        outcome = {};
        data().items[TTItem::BOMB] = c.owned;
        data().levelItems[TTItem::BOMB] = c.levelOnly;
        useBomb();
        EXPECT_EQ(outcome.success, 1);
        EXPECT_EQ(outcome.fail, 0);
        EXPECT_EQ(data().items[TTItem::BOMB], c.ownedAfter);
        EXPECT_EQ(data().levelItems[TTItem::BOMB], c.levelOnlyAfter);
    }
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(offers.opened.empty());
}

TEST_F(ItemFlowTest, ANegativeCountFailsOnceAndGivesNothing) {
    data().items[TTItem::BOMB] = 2;
    data().levelItems[TTItem::BOMB] = 1;
    testing_support::LogCapture log;
    // Plain subtraction of -3 would hand out three bombs, so the count is refused and both stores
    // stay as they were.
    ItemManager::getInstance()->useItem(TTItem::BOMB, -3, outcome.onSuccess(), outcome.onFail());
    EXPECT_EQ(outcome.success, 0);
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(data().items[TTItem::BOMB], 2);
    EXPECT_EQ(data().levelItems[TTItem::BOMB], 1);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(offers.opened.empty());
    EXPECT_EQ(log.count("cannot use -3"), 1u);
}

TEST_F(ItemFlowTest, NoneOwnedAsksToBuyWithGoldThenUsesIt) {
    data().items[TTItem::GOLD] = 250;
    useBomb();
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(number("gold_num"), "100");
    EXPECT_EQ(number("item_num"), "1");
    EXPECT_FALSE(engine::ui::seekWidgetByName(confirmation(), "buy_success")->isVisible());
    EXPECT_NE(confirmation()->dimmer, nullptr);
    EXPECT_EQ(outcome.success + outcome.fail, 0);  // waits for the player

    answer("sure");
    // The purchase and the use both follow from the one tap: 250 gold minus 100 leaves 150, and
    // the bomb count goes from 0 to 1 and back to 0.
    EXPECT_EQ(outcome.success, 1);
    EXPECT_EQ(outcome.fail, 0);
    EXPECT_EQ(data().items[TTItem::GOLD], 150);
    EXPECT_EQ(data().items[TTItem::BOMB], 0);  // bought, then used
    EXPECT_EQ(confirmation(), nullptr);
    // The gold spent and the bomb used both reach the host.
    const auto& calls = env.harness.host().calls;
    // ASSERT, because the next lines index both entries. Their order matters: the gold is spent
    // before the bomb is used.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<engine::HostArg>{2, 100, std::string("GOLD")}));
    EXPECT_EQ(calls[1].args, (std::vector<engine::HostArg>{2, 1, std::string("BOMB")}));
}

// What one of each item costs when the player has none: the confirmation asks it, with
// the item's picture, and "sure" spends it.
TEST_F(ItemFlowTest, EachItemIsBoughtAtItsOwnPriceWithItsOwnPicture) {
    const struct {
        TTItem item;
        int price;
    } cases[] = {
        {TTItem::TALISMAN, 150},    {TTItem::BOMB, 100},         {TTItem::SHOVEL, 150},
        {TTItem::STEP_5, 150},      {TTItem::ENERGY_SMALL, 200}, {TTItem::ENERGY_BIG, 350},
        {TTItem::ENERGY_HUGE, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        outcome = {};
        data().items[TTItem::GOLD] = 1000;
        data().items[c.item] = 0;
        ItemManager::getInstance()->useItem(c.item, 1, outcome.onSuccess(), outcome.onFail());
        ASSERT_NE(confirmation(), nullptr);
        EXPECT_EQ(number("gold_num"), std::to_string(c.price));
        auto* picture = engine::ui::find<engine::ui::ImageView>(confirmation(), "img_item");
        ASSERT_NE(picture, nullptr);
        // A picture can exist without a loaded image, so the texture is checked too and the file
        // name printed when it is null.
        EXPECT_NE(picture->getTexture(), nullptr) << picture->getFile();
        answer("sure");
        EXPECT_EQ(outcome.success, 1);
        EXPECT_EQ(data().items[TTItem::GOLD], 1000 - c.price);
        env.harness.advance(1.0);  // the confirmation's exit
    }
}

TEST_F(ItemFlowTest, ClosingTheConfirmationFailsOnceAndBuysNothing) {
    data().items[TTItem::GOLD] = 250;
    // By its close button, or by the back key, which closes the front dialog.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        outcome = {};
        useBomb();
        if (backKey) {
            ASSERT_NE(confirmation(), nullptr);
            confirmation()->close();
        } else {
            answer("close");
        }
        EXPECT_EQ(outcome.success, 0);
        EXPECT_EQ(outcome.fail, 1);
        EXPECT_EQ(data().items[TTItem::GOLD], 250);
        EXPECT_EQ(confirmation(), nullptr);
        // A second tap where the dialog was runs nothing more.
        env.harness.tap(engine::Vec2(320, 568));
        // Still 1, so a closed dialog can't report the failure twice.
        EXPECT_EQ(outcome.fail, 1);
    }
}

TEST_F(ItemFlowTest, TooLittleGoldOpensTheGoldOfferThenBuysAndUses) {
    data().items[TTItem::GOLD] = 50;
    useBomb();
    answer("sure");
    ASSERT_EQ(offers.kinds(), std::vector<OfferType>{OfferType::GIFT_GOLD});
    EXPECT_EQ(outcome.success + outcome.fail, 0);
    // 50 plus 500 is 550, enough for the price of 100, so the flow resumes without another
    // question and ends at 450.
    offers.confirm({{TTItem::GOLD, 500}});
    EXPECT_EQ(outcome.success, 1);
    EXPECT_EQ(outcome.fail, 0);
    EXPECT_EQ(data().items[TTItem::GOLD], 450);
    EXPECT_EQ(data().items[TTItem::BOMB], 0);
}

TEST_F(ItemFlowTest, GoldStillShortAfterTheOfferOffersAgainAndClosingFailsOnce) {
    data().items[TTItem::GOLD] = 50;
    // Ten talismans at 150 each make the 1500 shown.
    ItemManager::getInstance()->useItem(TTItem::TALISMAN, 10, outcome.onSuccess(), outcome.onFail());
    EXPECT_EQ(number("gold_num"), "1500");
    answer("sure");
    offers.confirm({{TTItem::GOLD, 500}});  // 550 of 1500
    EXPECT_EQ(offers.kinds(), (std::vector<OfferType>{OfferType::GIFT_GOLD, OfferType::GIFT_GOLD}));
    EXPECT_EQ(outcome.success + outcome.fail, 0);
    offers.close();
    EXPECT_EQ(outcome.success, 0);
    // Two offers were opened for one request, yet the failure is reported once, and the 500 gold
    // already granted stays.
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(data().items[TTItem::GOLD], 550);
    EXPECT_EQ(data().items[TTItem::TALISMAN], 0);
}

TEST_F(ItemFlowTest, ShortEnergyOpensTheEnergyOfferAndEachAnswerRunsOneContinuation) {
    for (bool accept : {true, false}) {
        outcome = {};
        data().items[TTItem::ENERGY] = 2;
        ItemManager::getInstance()->useItem(TTItem::ENERGY, 5, outcome.onSuccess(), outcome.onFail());
        EXPECT_EQ(offers.opened.back().kind, OfferType::GIFT_ENERGY);
        if (accept)
            offers.confirm({{TTItem::ENERGY, 30}});
        else
            offers.close();
        EXPECT_EQ(outcome.success, accept ? 1 : 0);
        EXPECT_EQ(outcome.fail, accept ? 0 : 1);
        // Energy is capped at 30, so 2 plus 30 gives 30 and using 5 leaves 25, not 27. A refusal
        // leaves the 2 alone.
        EXPECT_EQ(data().items[TTItem::ENERGY], accept ? 25 : 2);
    }
    EXPECT_EQ(confirmation(), nullptr);
}

TEST_F(ItemFlowTest, BuyingForTheComingLevelFillsTheLevelOnlyCount) {
    data().items[TTItem::GOLD] = 100;
    // The caller sets the price here, 50 rather than the 100 that useItem asks, and enough gold
    // means no confirmation. The final true directs the bomb into levelItems, which saveData
    // doesn't write.
    ItemManager::getInstance()->buyItem(TTItem::BOMB, 1, 50, false, outcome.onSuccess(), outcome.onFail(),
                                        true);
    EXPECT_EQ(outcome.success, 1);
    EXPECT_EQ(data().levelItems[TTItem::BOMB], 1);
    EXPECT_EQ(data().items[TTItem::BOMB], 0);
    EXPECT_EQ(data().items[TTItem::GOLD], 50);
    EXPECT_TRUE(data().pendingRewards.empty());
    EXPECT_EQ(confirmation(), nullptr);
}

TEST_F(ItemFlowTest, TheThanksShowsInsteadOfThePriceForCountMinusOne) {
    TipBuyLayer* thanks = TipBuyLayer::create(TTItem::BOMB, -1, 0, nullptr, nullptr);
    ASSERT_NE(thanks, nullptr);
    EXPECT_FALSE(engine::ui::seekWidgetByName(thanks, "word")->isVisible());
    EXPECT_TRUE(engine::ui::seekWidgetByName(thanks, "buy_success")->isVisible());
    // Not dimmed by itself: the flow decides.
    EXPECT_EQ(thanks->dimmer, nullptr);
}

TEST(ItemFlowWithoutLayout, AMissingConfirmationFailsTheStepWithALogLine) {
    // These assets hold no confirmation layout, so the dialog can't be created. The flow must then
    // end in its fail continuation, or the caller would wait without an answer, and no gold may
    // go.
    GameTestEnv env{game_testing::assetsAt(testing_support::fixturePath("tables"))};
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    env.harness.frame();
    TTDataManager::getInstance()->items[TTItem::GOLD] = 500;
    Outcome outcome;
    testing_support::LogCapture log;
    ItemManager::getInstance()->useItem(TTItem::BOMB, 1, outcome.onSuccess(), outcome.onFail());
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(outcome.success, 0);
    EXPECT_EQ(log.count("no confirmation shown"), 1u);
    EXPECT_EQ(TTDataManager::getInstance()->items[TTItem::GOLD], 500);
}

TEST(ItemFlowOffers, OpenAboveEverythingInTheRunningScene) {
    // No OfferDouble here, so the game's own opener runs. A fresh profile has 0 gold, so asking
    // for 10 opens the offer straight away.
    GameTestEnv env;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    env.harness.frame();
    ItemManager::getInstance()->useItem(TTItem::GOLD, 10, nullptr, nullptr);
    engine::Node* offer = scene->getChildByName("GiftLayer");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), 9999);  // over every dialog
}

// Inside a level a missing board item comes from an offer, never from gold.
class ItemFlowInLevelTest : public ::testing::Test {
protected:
    // Members are built before this body runs and destroyed after the destructor's body, so both
    // resets happen while stage and offers exist.
    ItemFlowInLevelTest() { game_testing::resetGameSingletons(); }
    ~ItemFlowInLevelTest() override { game_testing::resetGameSingletons(); }
    BoardStage stage{mapOf(Grid::noLines())};
    OfferDouble offers;
    Outcome outcome;
    TTDataManager& data() { return *TTDataManager::getInstance(); }
};

TEST_F(ItemFlowInLevelTest, TheItemsOfferWhilePlayingTheAddStepsOfferWhenOutOfMoves) {
    struct Case {
        LevelState levelState;
        TTItem item;
        OfferType offer;
        std::map<TTItem, int> grant;
        int left;
    } cases[] = {
        {LevelState::PLAYING,
         TTItem::BOMB,
         OfferType::GIFT_ITEM,
         {{TTItem::BOMB, 3}, {TTItem::SHOVEL, 5}},
         2},
        {LevelState::OUT_OF_MOVES,
         TTItem::STEP_5,
         OfferType::ADD_STEP,
         {{TTItem::STEP_5, 1}, {TTItem::GOLD, 20}},
         0},
    };
    // Gold is plentiful, so the offer can't be explained by a lack of it; levelState and the item
    // decide.
    data().items[TTItem::GOLD] = 1000;
    for (const Case& c : cases) {
        outcome = {};
        stage.board->levelState = c.levelState;
        ItemManager::getInstance()->useItem(c.item, 1, outcome.onSuccess(), outcome.onFail());
        ASSERT_EQ(offers.opened.back().kind, c.offer);
        EXPECT_EQ(stage.h.find("TipBuyLayer"), nullptr);
        offers.confirm(c.grant);
        EXPECT_EQ(outcome.success, 1);
        EXPECT_EQ(outcome.fail, 0);
        // The grant minus the one used: 3 bombs leave 2, one STEP_5 leaves 0.
        EXPECT_EQ(data().items[c.item], c.left);
    }
    // Other items still go to the gold confirmation in a level (this stage has no layouts).
    testing_support::LogCapture log;
    ItemManager::getInstance()->useItem(TTItem::ENERGY_SMALL, 1, nullptr, nullptr);
    EXPECT_EQ(log.count("no confirmation shown"), 1u);
    // Still the two from the loop, so this item opened no third offer.
    EXPECT_EQ(offers.opened.size(), 2u);
}

TEST_F(ItemFlowInLevelTest, ClosingTheItemsOfferFailsOnce) {
    ItemManager::getInstance()->useItem(TTItem::SHOVEL, 1, outcome.onSuccess(), outcome.onFail());
    offers.close();
    EXPECT_EQ(outcome.success, 0);
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(data().items[TTItem::SHOVEL], 0);
}

}  // namespace
