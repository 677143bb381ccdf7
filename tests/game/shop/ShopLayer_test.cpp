/*
 * Buys from the shop dialog by tapping price buttons and answering the purchase confirmation, then
 * compares gold and items with the amounts before. Entries are numbered from 1, and the same
 * number finds the row in the layout and the item and count in ShopLayer::offer. A purchase takes
 * two steps: the price button opens TipBuyLayer on the scene, and only its sure button spends the
 * gold.
 */
#include "game/shop/ShopLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "DialogStage.h"
#include "engine/io/AssetStore.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"

using engine::ui::seekWidgetByName;
using engine::ui::Widget;

namespace {

class ShopTest : public game_testing::DialogTest {
protected:
    // Looks for bt_price inside the entry's own row, because the rows share that button name.
    // Gives null if the row is absent.
    Widget* priceButton(ShopLayer* shop, int entry) {
        Widget* bg = seekWidgetByName(shop->scroll, "img_prop_bg_" + std::to_string(entry));
        return bg ? seekWidgetByName(bg, "bt_price") : nullptr;
    }
    void buy(ShopLayer* shop, int entry) {
        // The lower entries come into view at the bottom of the list.
        shop->scroll->jumpToPercentVertical(entry <= 6 ? 0 : 100);
        stage.tap(priceButton(shop, entry));
    }
    // Buys through the purchase confirmation, answered once it has opened.
    void buyAndConfirm(ShopLayer* shop, int entry) {
        buy(shop, entry);
        // Waits for the confirmation to finish opening before its button is tapped; the wait after
        // the tap lets the outcome settle.
        env.harness.advance(1.1);
        engine::Node* confirm = stage.scene->getChildByName("TipBuyLayer");
        ASSERT_NE(confirm, nullptr) << entry;
        stage.tap(confirm, "sure");
        env.harness.advance(1.1);
    }
};

TEST_F(ShopTest, ElevenOffersAtTheLayoutsPrices) {
    ShopLayer* shop = stage.show(ShopLayer::create());
    EXPECT_EQ(shop->offerButtons, 11);
    EXPECT_FALSE(shop->scroll->isScrollBarEnabled());
    // Indexed by tag - 1. All eleven add up to 3170, so 10000 gold pays for the whole loop.
    const int prices[] = {100, 150, 150, 150, 200, 350, 600, 270, 400, 400, 400};
    data->items[TTItem::GOLD] = 10000;
    data->items[TTItem::ENERGY] = 0;  // packs are items; energy itself stays put
    for (int tag = 1; tag <= 11; ++tag) {
        auto [item, count] = ShopLayer::offer(tag);
        int had = data->getItemNumber(item);
        int gold = data->getItemNumber(TTItem::GOLD);
        buyAndConfirm(shop, tag);
        EXPECT_EQ(data->getItemNumber(item), had + count) << tag;
        EXPECT_EQ(data->getItemNumber(TTItem::GOLD), gold - prices[tag - 1]) << tag;
    }
    // The total over all the bomb offers; entry 1 alone gives a single bomb.
    EXPECT_EQ(data->getItemNumber(TTItem::BOMB), 4);
    EXPECT_EQ(data->getItemNumber(TTItem::ENERGY_HUGE), 1);
    EXPECT_EQ(shop->getParent(), stage.scene) << "the shop stays open";
    // One past the last entry: an unknown tag gives a count of 0.
    EXPECT_EQ(ShopLayer::offer(12).second, 0);
}

TEST_F(ShopTest, ShowsThePlayersGoldAndFollowsAPurchase) {
    data->items[TTItem::GOLD] = 1234;
    ShopLayer* shop = stage.show(ShopLayer::create());
    ASSERT_NE(shop->goldLabel, nullptr);
    EXPECT_EQ(shop->goldLabel->getString(), "1234");
    buyAndConfirm(shop, 1);  // one bomb for 100
    EXPECT_EQ(shop->goldLabel->getString(), "1134");
}

TEST_F(ShopTest, ShortOfGoldOpensTheGoldOfferAndBuysNothing) {
    data->items[TTItem::GOLD] = 50;
    ShopLayer* shop = stage.show(ShopLayer::create());
    // The confirmation still opens with 50 gold against a price of 100; the shortage shows only
    // after sure is tapped.
    buyAndConfirm(shop, 1);
    EXPECT_EQ(data->getItemNumber(TTItem::BOMB), 0);
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 50);
    EXPECT_NE(stage.scene->getChildByName("GiftLayer"), nullptr);
}

TEST_F(ShopTest, AGapInTheEntriesEndsTheShop) {
    // The shipped layout without entry 6: entries 7 to 11 lie past the gap.
    std::string text =
        game_testing::readFile(testing_support::sourcePath("assets/" + std::string(ShopLayer::kLayout)));
    auto at = text.find("\"img_prop_bg_6\"");
    ASSERT_NE(at, std::string::npos);
    // The 15 characters are the name with both its quotes, so the JSON string stays closed.
    text.replace(at, 15, "\"img_prop_gap\"");
    std::string dir = env.harness.writablePath() + "layouts/";
    std::filesystem::create_directories(dir + "ShopLayer");
    game_testing::writeFile(dir + ShopLayer::kLayout, text);
    // The edited copy is now read in place of the shipped layout, so this must come before the
    // shop is created.
    engine::FileUtils::getInstance()->setExpansionStore(std::make_shared<engine::DirectoryAssetStore>(dir));

    ShopLayer* shop = stage.show(ShopLayer::create());
    // Entries are hooked up from 1 until one is missing, so the gap at 6 leaves 1 to 5 working.
    EXPECT_EQ(shop->offerButtons, 5);
    data->items[TTItem::GOLD] = 10000;
    // Entry 7 is still drawn but its button does nothing. Plain buy is used because no
    // confirmation comes up to be answered.
    buy(shop, 7);
    env.harness.advance(1.1);
    EXPECT_EQ(stage.scene->getChildByName("TipBuyLayer"), nullptr);
    EXPECT_EQ(data->getItemNumber(TTItem::GOLD), 10000);
    EXPECT_EQ(data->getItemNumber(TTItem::ENERGY_HUGE), 0);
    buyAndConfirm(shop, 5);
    EXPECT_EQ(data->getItemNumber(TTItem::ENERGY_SMALL), 1);
}

}  // namespace
