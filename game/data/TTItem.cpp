/*
 * Keeps each item's name and two gold prices in one constant table and derives its picture path
 * from the item's number. Lookups scan the table and turn a miss into a neutral answer ("ALL", 0
 * or an empty path), so a caller may pass ALL or an unlisted value.
 */
#include "game/data/TTItem.h"

#include <cstdio>

namespace item_catalogue {

namespace {
struct Entry {
    TTItem item;
    const char* name;
    float price;
    float priceAtStart;
};

constexpr Entry kEntries[] = {
    {TTItem::TALISMAN, "TALISMAN", 150, 100},
    {TTItem::BOMB, "BOMB", 100, 50},
    {TTItem::SHOVEL, "SHOVEL", 150, 50},
    {TTItem::STEP_5, "STEP_5", 150, 100},
    {TTItem::ENERGY_SMALL, "ENERGY_SMALL", 200, 200},
    {TTItem::ENERGY_BIG, "ENERGY_BIG", 350, 350},
    {TTItem::ENERGY_HUGE, "ENERGY_HUGE", 600, 600},
    {TTItem::ENERGY, "ENERGY", 0, 0},
    {TTItem::GOLD, "GOLD", 0, 0},
    {TTItem::CION, "CION", 0.01f, 0.01f},
};

// Null when no row matches, so each caller tests the result before reading a field.
const Entry* find(TTItem item) {
    for (const Entry& e : kEntries)
        if (e.item == item) return &e;
    return nullptr;
}
}  // namespace

const char* catalogueName(TTItem item) {
    const Entry* e = find(item);
    return e ? e->name : "ALL";
}

std::string fileName(TTItem item) {
    int id = static_cast<int>(item);
    // Items 1 to 7 share a numbered pattern: BOMB (2) gives "res/public/item_2.png". The other
    // pictures are named one by one below.
    if (id >= 1 && id <= 7) {
        char path[64];
        std::snprintf(path, sizeof path, "res/public/item_%d.png", id);
        return path;
    }
    switch (item) {
        case TTItem::ENERGY:
            return "res/LevelSelect/energy.png";
        case TTItem::GOLD:
            return "res/public/goldss.png";
        case TTItem::CION:
            return "res/public/coin.png";
        default:
            return "";
    }
}

std::vector<std::string> allFileNames() {
    std::vector<std::string> all;
    for (const Entry& e : kEntries)
        all.push_back(fileName(e.item));
    return all;
}

// ENERGY and GOLD are listed at 0, so a result of 0 does not show that an item is unknown.
float price(TTItem item) {
    const Entry* e = find(item);
    return e ? e->price : 0;
}

float priceAtStart(TTItem item) {
    const Entry* e = find(item);
    return e ? e->priceAtStart : 0;
}

}  // namespace item_catalogue
