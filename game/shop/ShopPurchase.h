#pragma once
// How the shop and the bag take and pay for items. Today straight through the
// player data; the item flow (with its buy confirmation) is to take over here.
#include "game/data/TTItem.h"

namespace engine {
class Node;
}

namespace shop_purchase {
// Pays cost gold and adds count of the item with the fly-in. Short of gold,
// opens the gold offer on `parent` instead and buys nothing.
bool buyWithGold(TTItem item, int count, int cost, engine::Node* parent);
// Takes one of the item; false (and nothing taken) when there is none.
bool takeOne(TTItem item);
}  // namespace shop_purchase
