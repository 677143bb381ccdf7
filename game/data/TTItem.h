#pragma once
// The item kinds. Gold and energy are items too, counted in the same inventory.
#include <string>
#include <vector>

enum class TTItem : int {
    TALISMAN = 1,
    BOMB = 2,
    SHOVEL = 3,
    STEP_5 = 4,
    ENERGY_SMALL = 5,
    ENERGY_BIG = 6,
    ENERGY_HUGE = 7,
    ENERGY = 8,
    GOLD = 100,
    CION = 1000,
    // Stands for every item (saveItemData) and for any value outside the table.
    ALL = 9999,
};

// Energy never goes above this through addItem.
inline constexpr int kMaxEnergy = 30;

// No count of an item (gold included) goes past this, and none below 0. It lies far inside
// an int, so an owned and a level-only count, or a count and any one addition, still fit.
inline constexpr int kMaxItemCount = 999'999'999;

// A count brought within 0 .. kMaxItemCount.
inline int boundedItemCount(long long count) {
    return count < 0 ? 0 : count > kMaxItemCount ? kMaxItemCount : static_cast<int>(count);
}

// Fixed per-item data built into the program.
namespace item_catalogue {
// "TALISMAN" .. "CION"; "ALL" for ALL and for any other value.
const char* catalogueName(TTItem item);
// Picture path; empty for ALL and unknown values.
std::string fileName(TTItem item);
// Every item's picture, in the catalogue's order.
std::vector<std::string> allFileNames();
// Gold cost of one item bought when the player runs out of it.
float price(TTItem item);
// Gold cost of an item chosen in the level start dialog.
float priceAtStart(TTItem item);
}  // namespace item_catalogue
