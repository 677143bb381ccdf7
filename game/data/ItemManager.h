#pragma once
// How every screen uses or buys an item. Each step takes a success and a failure
// continuation and calls exactly one of them, now or after the player answers a
// dialog: a missing item is bought (gold after a confirmation), and when gold,
// energy or a board item in a level is short the matching offer opens instead.
#include <functional>

namespace engine {
class Node;
}

#include "game/data/OfferType.h"
#include "game/data/TTItem.h"

class ItemManager {
public:
    using Continuation = std::function<void()>;

    // The running level as the flows see it.
    enum class RunningLevel { NONE, PLAYING, OUT_OF_MOVES };
    // What the flows need from the folders above the player data: the level's state and the
    // dialogs (shop/). game_hooks::install (game/app) sets them before any flow runs; without
    // them no level runs and a dialog that cannot be built fails its step.
    struct Hooks {
        std::function<RunningLevel()> runningLevel;
        // The gold confirmation (TipBuyLayer), dimming and swallowing, not yet added.
        std::function<engine::Node*(TTItem item, int count, int cost, Continuation onSure,
                                    Continuation onClose)>
            confirmation;
        // The offer dialog of `kind` (GiftLayer), not yet added.
        std::function<engine::Node*(OfferType kind, Continuation onConfirm, Continuation onClose)> offer;
    };
    static void setHooks(Hooks hooks);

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
