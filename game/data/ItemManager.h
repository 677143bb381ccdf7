#pragma once
// How every screen uses or buys an item. Each step takes a success and a failure
// continuation and calls exactly one of them, now or after the player answers a
// dialog: a missing item is bought (gold after a confirmation), and when gold,
// energy or a board item in a level is short the matching offer opens instead.
#include <functional>

#include "game/data/TTItem.h"

class ItemManager {
public:
    using Continuation = std::function<void()>;

    static ItemManager* getInstance();

    // Takes count of the item (level-only items first); buys it first when short, then uses it.
    void useItem(TTItem item, int count, Continuation onSuccess, Continuation onFail);
    // Buys count of the item for cost gold, or opens the offer that stands for it.
    // forLevel: the bought items are for the coming level only (levelItems).
    void buyItem(TTItem item, int count, int cost, bool showConfirm, Continuation onSuccess,
                 Continuation onFail, bool forLevel);

private:
    ItemManager() = default;
};
