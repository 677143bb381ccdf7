/*
 * Wires the layout's numbered entries to a fixed table of offers and passes a touched one to the
 * gold purchase. The entry number becomes the button's tag, and offer uses that tag to pick item
 * and count, while the cost comes from the label inside the same button. Layout order and table
 * order therefore have to agree. The gold label is refreshed by a scheduled check, so purchases
 * need not report back here.
 */
#include "game/shop/ShopLayer.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/ui/Find.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"
#include "game/shop/ShopPurchase.h"
#include "game/ui/DialogButtons.h"
#include "game/ui/TTHelper.h"

using engine::ui::Widget;

std::pair<TTItem, int> ShopLayer::offer(int tag) {
    static const std::pair<TTItem, int> offers[kOffers] = {
        {TTItem::BOMB, 1},         {TTItem::SHOVEL, 1},     {TTItem::STEP_5, 1},      {TTItem::TALISMAN, 1},
        {TTItem::ENERGY_SMALL, 1}, {TTItem::ENERGY_BIG, 1}, {TTItem::ENERGY_HUGE, 1}, {TTItem::BOMB, 3},
        {TTItem::TALISMAN, 3},     {TTItem::STEP_5, 3},     {TTItem::SHOVEL, 3},
    };
    if (tag < 1 || tag > kOffers) return {TTItem::ALL, 0};
    // Tags start at 1 and the array at 0: tag 8 reads offers[7], three bombs.
    return offers[tag - 1];
}

ShopLayer* ShopLayer::create() {
    auto* layer = new ShopLayer();
    return engine::autoreleased(layer, layer->init());
}

bool ShopLayer::init() {
    if (!MyBaseLayer::init()) return false;
    setName("ShopLayer");
    if (!loadRootLayout(kLayout, "shop", "the shop stays shut")) return false;
    scroll = engine::ui::find<engine::ui::ScrollView>(rootLayout, "shop_ScrollView");
    if (scroll)
        scroll->setScrollBarEnabled(false);
    else
        engine::log("shop: \"%s\" has no \"shop_ScrollView\"; nothing to buy", kLayout);
    // Entries count up from 1; the first missing one ends the shop.
    for (int i = 1; scroll; ++i) {
        Widget* entry = engine::ui::seekWidgetByName(scroll, player_keys::numbered("img_prop_bg_%d", i));
        if (!entry) break;
        Widget* button = engine::ui::find(entry, "bt_price");
        // A missing button skips just this entry, whereas a missing entry ends the loop.
        if (!button) continue;
        button->setTag(i);
        dialog_buttons::onEnded(button, [this](Widget* sender) { itemCallBack(sender); });
        offerButtons = i;
    }
    dialog_buttons::onEnded(rootLayout, "bt_close", [this](Widget*) {
        TTHelper::getInstance()->playButtonSound();
        removeFromParent();
    });
    goldLabel = engine::ui::find<engine::ui::TextAtlas>(rootLayout, "gold_num");
    if (goldLabel) {
        // Gold changes by a purchase, by an offer granted on the way, or behind the shop.
        showGold();
        // Scheduled only when the label exists, as showGold uses goldLabel without testing it.
        schedule([this](float) { showGold(); }, 0, "shop_gold");
    }
    return true;
}

void ShopLayer::showGold() {
    std::string shown = std::to_string(TTDataManager::getInstance()->getItemNumber(TTItem::GOLD));
    // The text is compared first, so the label is touched only when the amount has changed.
    if (goldLabel->getString() != shown) goldLabel->setString(shown);
}

void ShopLayer::itemCallBack(Widget* button) {
    TTHelper::getInstance()->playButtonSound();
    auto* price = engine::ui::find<engine::ui::TextAtlas>(button, "atla_price");
    int cost = 0;
    // The return keeps the initial cost of 0 from being used as a price when the label is missing
    // or does not start with a number.
    if (!price || std::sscanf(price->getString().c_str(), "%d", &cost) != 1) {
        engine::log("shop: entry %d shows no price; nothing bought", button->getTag());
        return;
    }
    auto [item, count] = offer(button->getTag());
    // Stops entries numbered above kOffers: a twelfth button is wired in init, but its tag yields
    // a count of 0.
    if (count == 0) return;
    shop_purchase::buyWithGold(item, count, cost);
}
