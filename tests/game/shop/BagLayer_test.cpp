/*
 * Drives the bag dialog and the item information opened from it with simulated taps, then checks
 * the rows, the inventory in data and which dialogs are still attached. A row's tag is the number
 * of its item, which is how the helpers find it. Counts are set before the bag is created, because
 * the rows show them. Tapping a row opens the information as a child of the bag, and its use or
 * sure button leads to a refreshed list. Two tests show the information without a bag, with a
 * counting callback that tells when it reports back.
 */
#include "game/shop/BagLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "DialogStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/shop/ItemInfoLayer.h"
#include "game/ui/TipLayer.h"

using engine::ui::seekWidgetByName;
using engine::ui::Widget;

namespace {

class BagTest : public game_testing::DialogTest {
protected:
    // Collects the row tags from top to bottom, so a comparison checks both which items are listed
    // and their order.
    std::vector<int> listed(BagLayer* bag) {
        std::vector<int> tags;
        for (Widget* entry : bag->list()->getItems())
            tags.push_back(entry->getTag());
        return tags;
    }
    // Reads the number drawn in the row, not the inventory. A missing row gives an empty string,
    // which cannot be mistaken for a count of 0.
    std::string count(BagLayer* bag, int tag) {
        for (Widget* entry : bag->list()->getItems())
            if (entry->getTag() == tag)
                return static_cast<engine::ui::TextAtlas*>(seekWidgetByName(entry, "number"))->getString();
        return "";
    }
    // Gives null if no row has the tag or the information did not open, so callers assert on the
    // result before using it.
    ItemInfoLayer* openInfo(BagLayer* bag, int tag) {
        for (Widget* entry : bag->list()->getItems())
            if (entry->getTag() == tag) stage.tap(entry);
        env.harness.advance(1.0);  // the opening
        return dynamic_cast<ItemInfoLayer*>(bag->getChildByName("ItemInfoLayer"));
    }
};

TEST_F(BagTest, OnlyGoldAndEnergyMakeAnEmptyBag) {
    data->items[TTItem::GOLD] = 500;
    data->items[TTItem::ENERGY] = 30;
    data->items[TTItem::CION] = 3;
    BagLayer* bag = stage.show(BagLayer::create());
    ASSERT_NE(bag->list(), nullptr);
    // Three positive counts and still no row: GOLD, ENERGY and CION are left out of the list.
    EXPECT_TRUE(bag->list()->getItems().empty());
}

TEST_F(BagTest, ListsOwnedItemsInOrderWithTheirCounts) {
    data->items[TTItem::ENERGY_HUGE] = 1;
    data->items[TTItem::BOMB] = 2;
    data->items[TTItem::SHOVEL] = 0;
    data->levelItems[TTItem::STEP_5] = 4;  // bought for the coming level only
    BagLayer* bag = stage.show(BagLayer::create());
    // Item 7 is set first but listed after item 2. The SHOVEL at zero and the STEP_5 held only in
    // levelItems get no row.
    EXPECT_EQ(listed(bag), (std::vector<int>{2, 7}));
    EXPECT_EQ(count(bag, 2), "2");
    EXPECT_EQ(count(bag, 7), "1");
}

TEST_F(BagTest, AHugePackAtTwentyFiveEnergyLeavesThirty) {
    data->items[TTItem::ENERGY] = 25;
    // Two packs, then one: the first pass leaves a row with a lower count, the second has to
    // remove the row.
    for (int packs : {2, 1}) {
        data->items[TTItem::ENERGY_HUGE] = packs;
        BagLayer* bag = stage.show(BagLayer::create());
        ItemInfoLayer* info = openInfo(bag, 7);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(seekWidgetByName(info->rootLayout, "use")->isVisible());
        EXPECT_FALSE(seekWidgetByName(info->rootLayout, "sure")->isVisible());
        stage.tap(info->rootLayout, "use");
        // The pack stops at the cap of 30, so from 25 only 5 points are gained and the rest is
        // lost.
        EXPECT_EQ(data->getItemNumber(TTItem::ENERGY), 30);
        EXPECT_EQ(data->getItemNumber(TTItem::ENERGY_HUGE), packs - 1);
        EXPECT_EQ(bag->getChildByName("ItemInfoLayer"), nullptr);
        // The bag beneath lists the new count, or nothing for the last pack.
        EXPECT_EQ(listed(bag), packs == 2 ? std::vector<int>{7} : std::vector<int>{});
        if (packs == 2) {
            EXPECT_EQ(count(bag, 7), "1");
        }
        bag->removeFromParent();
        // The pack just used filled energy to 30, where the next one would be refused, so it goes
        // back to 25 for the second pass.
        data->items[TTItem::ENERGY] = 25;
    }
}

TEST_F(BagTest, CloseAndSureLeaveTheBagAsItWas) {
    data->items[TTItem::BOMB] = 3;
    BagLayer* bag = stage.show(BagLayer::create());
    // Held, so that a rebuilt list cannot take the old one's address.
    engine::RefPtr<engine::ui::ListView> list(bag->list());
    ItemInfoLayer* info = openInfo(bag, 2);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(seekWidgetByName(info->rootLayout, "sure")->isVisible());
    EXPECT_FALSE(seekWidgetByName(info->rootLayout, "use")->isVisible());
    stage.tap(info->rootLayout, "close");
    EXPECT_EQ(bag->getChildByName("ItemInfoLayer"), nullptr);
    EXPECT_EQ(bag->list(), list.get()) << "close does not rebuild the bag";

    info = openInfo(bag, 2);
    ASSERT_NE(info, nullptr);
    // A bomb cannot be used from here, so sure spends nothing, yet the bag still rebuilds its
    // list.
    stage.tap(info->rootLayout, "sure");
    EXPECT_EQ(data->getItemNumber(TTItem::BOMB), 3);
    EXPECT_NE(bag->list(), list.get()) << "sure rebuilds it";
    EXPECT_EQ(listed(bag), std::vector<int>{2});
}

// At full energy a pack would be used up for nothing: it stays, and a message says why.
TEST_F(BagTest, APackAtFullEnergyIsRefusedWithAMessage) {
    data->items[TTItem::ENERGY] = 30;
    for (TTItem pack : {TTItem::ENERGY_SMALL, TTItem::ENERGY_BIG, TTItem::ENERGY_HUGE}) {
        data->items[pack] = 1;
        int done = 0;
        ItemInfoLayer* info = stage.show(ItemInfoLayer::create(pack, [&] { ++done; }));
        stage.tap(info->rootLayout, "use");
        EXPECT_EQ(data->getItemNumber(pack), 1) << static_cast<int>(pack);
        EXPECT_EQ(data->getItemNumber(TTItem::ENERGY), 30);
        // A refusal does not run the callback, so whoever opened the information is not told that
        // anything changed.
        EXPECT_EQ(done, 0);
        EXPECT_EQ(info->getParent(), stage.scene) << "the information stays open";
        // Held, so that its parent can be asked once it closed.
        engine::RefPtr<TipLayer> tip(dynamic_cast<TipLayer*>(stage.scene->getChildByName("TipLayer")));
        ASSERT_NE(tip.get(), nullptr);
        env.harness.advance(1.0);  // the opening
        // Checked first, because two empty strings would make the next comparison pass without any
        // message being shown.
        EXPECT_FALSE(data->texts["energy_full"].empty());
        EXPECT_EQ(tip->text->getString(), data->texts["energy_full"]);
        stage.tap(tip->closeButton);
        EXPECT_EQ(tip->getParent(), nullptr);
        EXPECT_EQ(info->getParent(), stage.scene) << "closing the message leaves the information";
        // Clears the scene, so that the next pack starts with no information left from this one.
        info->removeFromParent();
    }
    // One point short of the cap, the pack is used as before.
    data->items[TTItem::ENERGY] = 29;
    // An empty callback must be accepted here: use still spends the pack, and energy goes from 29
    // to 30.
    ItemInfoLayer* info = stage.show(ItemInfoLayer::create(TTItem::ENERGY_SMALL, {}));
    stage.tap(info->rootLayout, "use");
    EXPECT_EQ(data->getItemNumber(TTItem::ENERGY_SMALL), 0);
    EXPECT_EQ(data->getItemNumber(TTItem::ENERGY), 30);
    EXPECT_EQ(stage.scene->getChildByName("TipLayer"), nullptr);
}

TEST_F(BagTest, APackNoLongerOwnedGivesNoEnergy) {
    data->items[TTItem::ENERGY] = 5;
    data->items[TTItem::ENERGY_BIG] = 0;
    int done = 0;
    ItemInfoLayer* info = stage.show(ItemInfoLayer::create(TTItem::ENERGY_BIG, [&] { ++done; }));
    stage.tap(info->rootLayout, "use");
    EXPECT_EQ(data->getItemNumber(TTItem::ENERGY), 5);
    EXPECT_EQ(data->getItemNumber(TTItem::ENERGY_BIG), 0);
    // Unlike the refusal at full energy, using a pack that is gone reports back and closes the
    // information, though nothing is granted or taken.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(info->getParent(), nullptr);
}

TEST_F(BagTest, ARowAnswersATapAnywhereOnIt) {
    data->items[TTItem::BOMB] = 2;
    // The picture, the name, the count and the bare ends of the row, from its lower left.
    const engine::Vec2 points[] = {{72, 64}, {300, 86}, {300, 34}, {10, 10}, {490, 118}, {450, 64}};
    for (engine::Vec2 point : points) {
        BagLayer* bag = stage.show(BagLayer::create());
        ASSERT_EQ(bag->list()->getItems().size(), 1u);
        Widget* row = bag->list()->getItems().front();
        // The points are in the row's own space; the touch needs world coordinates, which depend
        // on where the list has placed the row.
        engine::Vec2 at = row->convertToWorldSpace(point);
        env.harness.touchBegan(at);
        env.harness.frame();
        // The row darkens only while it is held, so this is read between the start and the end of
        // the touch.
        EXPECT_LT(row->getColor().r, 255) << "held: " << point.x << ", " << point.y;
        env.harness.touchEnded(at);
        env.harness.advance(1.0);
        EXPECT_EQ(row->getColor().r, 255);
        EXPECT_NE(bag->getChildByName("ItemInfoLayer"), nullptr) << point.x << ", " << point.y;
        // Each point gets a new bag, so an information dialog left from the previous point cannot
        // satisfy the check.
        bag->removeFromParent();
    }
}

}  // namespace
