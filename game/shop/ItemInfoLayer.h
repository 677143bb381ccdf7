#pragma once
// What an item is, opened from the bag: "sure" for the board items, "use"
// for the energy packs, which turn into energy (refused with a message while
// the energy is full).
#include <functional>

#include "game/data/TTItem.h"
#include "game/ui/MyBaseLayer.h"

class ItemInfoLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "BagLayer/BagItemInfoLayer.csb";

    // onDone runs after "sure" or "use", not after "close"; it may be empty.
    static ItemInfoLayer* create(TTItem item, std::function<void()> onDone);
    // Energy a pack gives when used; 0 for other items.
    static int packEnergy(TTItem item);

    TTItem item = TTItem::ALL;
    std::function<void()> onDone;

private:
    bool initWith(TTItem shown, std::function<void()> done);
    void finish(bool runDone);
    void useCallback();
};
