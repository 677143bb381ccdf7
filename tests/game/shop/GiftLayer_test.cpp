/*
 * Opens each kind of gift offer on a running scene and checks what its buttons do to the inventory
 * and to two counters fed by its callbacks. Confirming adds the bundle of the offer's kind and
 * calls the success callback; closing adds nothing and calls the close callback. Whichever comes
 * first settles the offer, and later calls on it have no effect. Tests first advance the clock
 * past the opening when they tap or check final positions, and hold a reference when they use an
 * offer that has already left the scene.
 */
#include "game/shop/GiftLayer.h"

#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "LogCapture.h"
#include "NodeCentre.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "game/cipher/AssetCipher.h"
#include "game/data/TTDataManager.h"

using namespace engine;

namespace {

using Bundle = GiftLayer::Bundle;

class OfferTest : public ::testing::Test {
protected:
    game_testing::GameTestEnv env{game_testing::assetsAt(testing_support::packedAssetsPath())};
    Scene* scene = nullptr;
    int successes = 0, closes = 0;

    void SetUp() override {
        // The environment reads packed assets, so the decipher is installed before any offer loads
        // its layout.
        asset_cipher::installAssetDecipher();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        env.harness.frame();
        // Energy starts full; empty it so a grant shows in full.
        data()->items[TTItem::ENERGY] = 0;
    }
    static TTDataManager* data() { return TTDataManager::getInstance(); }
    // Returns null without touching the scene when the kind cannot be opened. Otherwise the scene
    // owns the offer, and the returned pointer is good only while it stays attached or a RefPtr
    // holds it.
    GiftLayer* open(OfferType kind) {
        GiftLayer* offer = GiftLayer::create(
            kind, [this] { ++successes; }, [this] { ++closes; });
        if (offer) scene->addChild(offer, 100);
        return offer;
    }
    // Taps the centre of a widget of the dialog, as a finger would.
    void tap(GiftLayer* offer, const std::string& name) {
        ui::Widget* w = ui::seekWidgetByName(offer->rootLayout, name);
        // A failed ASSERT returns from this helper only; the calling test carries on and its own
        // checks run.
        ASSERT_NE(w, nullptr) << name;
        env.harness.tap(testing_support::centreOf(w));
    }
    // Returns a copy, so a snapshot taken before a tap keeps its numbers while the grant changes
    // the live map.
    std::map<TTItem, int> inventory() const { return data()->items; }
};

// Every kind with its layout and bundle, in the order the bundle is added.
const struct KindCase {
    OfferType kind;
    const char* layout;
    Bundle bundle;
} kKinds[] = {
    {OfferType::UNLOCK_ROLE_3,
     "GiftLayer/UnlockHeroVesk.csb",
     {{TTItem::GOLD, 500}, {TTItem::ENERGY_BIG, 2}}},
    {OfferType::ADD_STEP, "GiftLayer/AddStep.csb", {{TTItem::STEP_5, 1}, {TTItem::GOLD, 20}}},
    {OfferType::GIFT_ENERGY,
     "GiftLayer/GiftLayerEnergy.csb",
     {{TTItem::ENERGY, 30}, {TTItem::ENERGY_BIG, 2}}},
    {OfferType::GIFT_SKILL, "GiftLayer/GiftSkill.csb", {{TTItem::GOLD, 50}}},
    {OfferType::GIFT_GOLD, "GiftLayer/GiftLayerGold.csb", {{TTItem::GOLD, 500}}},
    {OfferType::UNLOCK_ROLE_2, "GiftLayer/UnlockHeroDorn.csb", {{TTItem::GOLD, 300}, {TTItem::TALISMAN, 2}}},
    {OfferType::GIFT_BIG,
     "GiftLayer/GiftLayerBig.csb",
     {{TTItem::GOLD, 350},
      {TTItem::ENERGY_SMALL, 4},
      {TTItem::ENERGY_BIG, 2},
      {TTItem::ENERGY_HUGE, 2},
      {TTItem::STEP_5, 2},
      {TTItem::SHOVEL, 2}}},
    {OfferType::GIFT_NEW,
     "GiftLayer/GiftLayerNew.csb",
     {{TTItem::GOLD, 300}, {TTItem::ENERGY_BIG, 1}, {TTItem::STEP_5, 2}}},
    {OfferType::GIFT_ITEM,
     "GiftLayer/GiftItemLayer.csb",
     {{TTItem::TALISMAN, 3}, {TTItem::BOMB, 3}, {TTItem::STEP_5, 5}, {TTItem::SHOVEL, 5}}},
};

TEST_F(OfferTest, EachKindOpensItsLayoutAndItsConfirmGrantsItsBundleThenSucceedsOnce) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.layout);
        // The counters belong to the fixture, so they are reset for each kind; otherwise the
        // second kind would end with two successes.
        successes = closes = 0;
        EXPECT_STREQ(GiftLayer::layoutOf(c.kind), c.layout);
        EXPECT_EQ(GiftLayer::bundleOf(c.kind), c.bundle);
        GiftLayer* offer = open(c.kind);
        ASSERT_NE(offer, nullptr);
        ASSERT_NE(offer->rootLayout, nullptr);
        EXPECT_EQ(data()->currentOffer, static_cast<int>(c.kind));
        env.harness.advance(1.6);  // opened, and the box (if any) has let out its prizes

        // Taken anew for each kind, since the grants pile up: GIFT_GOLD adds its 500 to whatever
        // gold the earlier offers left.
        std::map<TTItem, int> before = inventory();
        tap(offer, "bt_confirm");
        env.harness.frame();
        std::map<TTItem, int> expected = before;
        for (const auto& [item, count] : c.bundle)
            expected[item] += count;
        // Comparing whole maps also catches an item that the bundle does not name but the grant
        // changed.
        EXPECT_EQ(inventory(), expected);
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(scene->getChildByName("GiftLayer"), nullptr);
    }
}

TEST_F(OfferTest, ClosingGrantsNothingAndClosesOnce) {
    GiftLayer* offer = open(OfferType::GIFT_GOLD);
    env.harness.advance(1.2);
    std::map<TTItem, int> before = inventory();
    // Closing takes the offer off the scene; this reference keeps it alive for the calls that
    // follow.
    RefPtr<GiftLayer> keep(offer);
    tap(offer, "bt_close");
    offer->close();  // the back key after the button: already closed
    // A confirm after the close must neither grant the gold nor count as a success.
    offer->sureCallback();
    env.harness.frame();
    EXPECT_EQ(inventory(), before);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(offer->getParent(), nullptr);
}

TEST_F(OfferTest, ADoubleTouchOnTheConfirmTargetsGrantsOnce) {
    // The box offer has three confirm targets: the button, the open box and the closed box.
    GiftLayer* offer = open(OfferType::GIFT_NEW);
    env.harness.advance(1.2);
    int gold = data()->getItemNumber(TTItem::GOLD);
    RefPtr<GiftLayer> keep(offer);
    offer->sureCallback();
    offer->sureCallback();
    offer->close();
    // Two confirms in a row add 300 once, not 600, and the close after them does not reach the
    // close callback.
    EXPECT_EQ(data()->getItemNumber(TTItem::GOLD), gold + 300);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(closes, 0);
}

TEST_F(OfferTest, AnOfferUnderANewerOneStillGrantsItsOwnBundle) {
    GiftLayer* first = open(OfferType::GIFT_NEW);
    open(OfferType::GIFT_BIG);
    // The shared currentOffer now names the newer offer, so the first one has to grant by its own
    // kind rather than by this value.
    EXPECT_EQ(data()->currentOffer, static_cast<int>(OfferType::GIFT_BIG));
    std::map<TTItem, int> before = inventory();
    first->sureCallback();
    // GIFT_NEW gives 300 gold where GIFT_BIG would give 350. SHOVEL and ENERGY_HUGE are only in
    // the big bundle, so they must not move.
    EXPECT_EQ(inventory()[TTItem::GOLD], before[TTItem::GOLD] + 300);
    EXPECT_EQ(inventory()[TTItem::SHOVEL], before[TTItem::SHOVEL]);
    EXPECT_EQ(inventory()[TTItem::ENERGY_HUGE], before[TTItem::ENERGY_HUGE]);
}

TEST_F(OfferTest, BoxOffersLetTheirPrizesOutOfTheBox) {
    const struct {
        OfferType kind;
        // Where the prizes start, in the coordinates of panel_prop; it differs for each box
        // layout.
        Vec2 mouth;
    } cases[] = {{OfferType::GIFT_BIG, {380, 13}},
                 {OfferType::GIFT_NEW, {370, 46}},
                 {OfferType::GIFT_ITEM, {370, 72}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(GiftLayer::layoutOf(c.kind));
        GiftLayer* offer = open(c.kind);
        Node* prizes = ui::seekWidgetByName(offer->rootLayout, "panel_prop");
        ASSERT_NE(prizes, nullptr);
        // propTargets holds one resting place for each prize, at the same index as the child in
        // panel_prop. The loop after the opening relies on that pairing.
        ASSERT_EQ(offer->propTargets.size(), prizes->getChildrenCount());
        ASSERT_FALSE(offer->propTargets.empty());
        for (Node* prize : prizes->getChildren()) {
            // Until the opening plays, the prizes sit at the mouth with scale 0, so they are out
            // of sight.
            EXPECT_EQ(prize->getPosition(), c.mouth);
            EXPECT_EQ(prize->getScale(), 0);
        }
        Node* openBox = ui::seekWidgetByName(offer->rootLayout, "img_give_word");
        EXPECT_EQ(openBox->getScale(), 0);
        // Long enough for the box to open and the last prize to reach its target at full size.
        env.harness.advance(1.6);
        EXPECT_EQ(openBox->getScale(), 1);
        for (size_t i = 0; i < offer->propTargets.size(); ++i) {
            EXPECT_EQ(prizes->getChildren()[i]->getPosition(), offer->propTargets[i]);
            EXPECT_FLOAT_EQ(prizes->getChildren()[i]->getScale(), 1);
        }
        // The open box confirms too.
        successes = 0;
        tap(offer, "img_give_word");
        env.harness.frame();
        EXPECT_EQ(successes, 1);
    }
}

TEST_F(OfferTest, ADimmedButtonIgnoresTouches) {
    GiftLayer* offer = open(OfferType::GIFT_GOLD);
    env.harness.advance(1.2);
    // Only the brightness is changed, and that alone must make the button ignore the tap.
    ui::seekWidgetByName(offer->rootLayout, "bt_close")->setBright(false);
    tap(offer, "bt_close");
    env.harness.frame();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(offer->getParent(), scene);
}

TEST_F(OfferTest, AKindWithoutALayoutOpensNothing) {
    testing_support::LogCapture logs;
    // The number 4 is cast to a kind that has no layout: create returns null and logs the reason
    // once.
    EXPECT_EQ(GiftLayer::create(static_cast<OfferType>(4)), nullptr);
    EXPECT_EQ(logs.count("has no layout"), 1u);
}

}  // namespace
