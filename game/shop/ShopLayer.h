#pragma once
// The shop: eleven offers of items for gold. What each button sells is fixed
// here by its tag; the gold cost is read from the button's price label.
#include <utility>

#include "game/data/TTItem.h"
#include "game/ui/MyBaseLayer.h"

namespace engine::ui {
class ScrollView;
class TextAtlas;
class Widget;
}  // namespace engine::ui

class ShopLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "ShopLayer/ShopLayer.csb";
    static constexpr int kOffers = 11;

    static ShopLayer* create();
    // The item and count sold by the button with this tag; (ALL, 0) outside 1 .. 11.
    static std::pair<TTItem, int> offer(int tag);

    engine::ui::ScrollView* scroll = nullptr;
    // Buy buttons found in the layout: entries 1, 2, ... up to the first missing one.
    int offerButtons = 0;
    // The player's gold, kept up to date while the shop is open.
    engine::ui::TextAtlas* goldLabel = nullptr;

private:
    bool init() override;
    void itemCallBack(engine::ui::Widget* button);
    void showGold();
};
