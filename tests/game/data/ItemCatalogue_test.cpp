/*
 * Compares each item's name, picture and two prices with a fixed table, one row per item.
 */
#include <gtest/gtest.h>

#include "game/data/TTItem.h"

namespace {

TEST(ItemCatalogueTest, EveryItemHasItsPictureCostsAndName) {
    struct Row {
        TTItem item;
        const char* name;
        const char* picture;
        float price, priceAtStart;
    };
    // The last row casts a number that none of the named rows stands for: such a value gets the
    // same answers as ALL, an empty picture and zero prices, instead of failing.
    const Row rows[] = {
        {TTItem::TALISMAN, "TALISMAN", "res/public/item_1.png", 150, 100},
        {TTItem::BOMB, "BOMB", "res/public/item_2.png", 100, 50},
        {TTItem::SHOVEL, "SHOVEL", "res/public/item_3.png", 150, 50},
        {TTItem::STEP_5, "STEP_5", "res/public/item_4.png", 150, 100},
        {TTItem::ENERGY_SMALL, "ENERGY_SMALL", "res/public/item_5.png", 200, 200},
        {TTItem::ENERGY_BIG, "ENERGY_BIG", "res/public/item_6.png", 350, 350},
        {TTItem::ENERGY_HUGE, "ENERGY_HUGE", "res/public/item_7.png", 600, 600},
        {TTItem::ENERGY, "ENERGY", "res/LevelSelect/energy.png", 0, 0},
        {TTItem::GOLD, "GOLD", "res/public/goldss.png", 0, 0},
        {TTItem::CION, "CION", "res/public/coin.png", 0.01f, 0.01f},
        {TTItem::ALL, "ALL", "", 0, 0},
        {static_cast<TTItem>(42), "ALL", "", 0, 0},
    };
    for (const Row& r : rows) {
        // The names are C strings, so STREQ compares their text; plain equality would compare
        // pointers.
        EXPECT_STREQ(item_catalogue::catalogueName(r.item), r.name);
        EXPECT_EQ(item_catalogue::fileName(r.item), r.picture) << r.name;
        // The float comparison allows for rounding, as 0.01f has no exact binary form.
        EXPECT_FLOAT_EQ(item_catalogue::price(r.item), r.price) << r.name;
        EXPECT_FLOAT_EQ(item_catalogue::priceAtStart(r.item), r.priceAtStart) << r.name;
    }
}

}  // namespace
