#pragma once
// The bag: one entry for each item the player owns (gold and energy are not
// listed), cloned from the layout's template entry. Touching an entry opens
// its information dialog; using an energy pack there rebuilds the list.
#include "game/ui/MyBaseLayer.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class BagLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "BagLayer/BagLayer.csb";

    static BagLayer* create();

    // The list of entries; null when the layout lacks it.
    engine::ui::ListView* list() const { return _list; }

private:
    bool init() override;
    // Loads the layout and fills the list from the inventory; false when the layout is missing.
    bool build();
    void rebuild();
    // A row answers a touch anywhere on it and darkens while held.
    void wireRow(engine::ui::Widget* row);
    void itemCallback(engine::ui::Widget* entry);

    engine::ui::ListView* _list = nullptr;
};
