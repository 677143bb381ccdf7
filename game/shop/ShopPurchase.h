#pragma once
// How the shop and the bag take and pay for items.
#include "game/data/TTItem.h"

namespace shop_purchase {
// Buys count of the item for cost gold through the item flow: its confirmation
// first, the gold offer when gold is short.
void buyWithGold(TTItem item, int count, int cost);
// Takes one of the item; false (and nothing taken) when there is none.
bool takeOne(TTItem item);
}  // namespace shop_purchase
