/*
 * Shows one item and offers a single way to act on it: energy packs get "use", other items get
 * "sure". Using a pack takes it from the inventory first and adds its energy second. The buttons
 * end in finish, which plays the sound, runs onDone if asked and removes the dialog. The exception
 * is a pack used at full energy, which shows a tip and leaves the dialog open.
 */
#include "game/shop/ItemInfoLayer.h"

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"
#include "game/services/ZOrders.h"
#include "game/shop/ShopPurchase.h"
#include "game/ui/DialogButtons.h"
#include "game/ui/TTHelper.h"
#include "game/ui/TipLayer.h"

using engine::ui::Widget;
using player_keys::numbered;

// The 0 for other items doubles as a flag: useCallback then skips both the cap test and the energy
// grant.
int ItemInfoLayer::packEnergy(TTItem item) {
    switch (item) {
        case TTItem::ENERGY_SMALL:
            return 3;
        case TTItem::ENERGY_BIG:
            return 10;
        case TTItem::ENERGY_HUGE:
            return 30;
        default:
            return 0;
    }
}

ItemInfoLayer* ItemInfoLayer::create(TTItem item, std::function<void()> onDone) {
    auto* layer = new ItemInfoLayer();
    return engine::autoreleased(layer, layer->initWith(item, std::move(onDone)));
}

bool ItemInfoLayer::initWith(TTItem shown, std::function<void()> done) {
    if (!MyBaseLayer::init()) return false;
    setName("ItemInfoLayer");
    item = shown;
    onDone = std::move(done);
    if (!loadRootLayout(kLayout, "item information", "nothing to show")) return false;
    dialog_buttons::onEnded(rootLayout, "close", [this](Widget*) { finish(false); });
    Widget* sure = dialog_buttons::onEnded(rootLayout, "sure", [this](Widget*) { finish(true); });
    Widget* use = dialog_buttons::onEnded(rootLayout, "use", [this](Widget*) { useCallback(); });
    // Only the energy packs can be used from here.
    bool pack = static_cast<int>(item) > 4;
    // Exactly one of the two shows when the layout has both. The choice goes by the item's number,
    // so value 4 gets "sure" and value 5 gets "use".
    if (use) use->setVisible(pack);
    if (sure) sure->setVisible(!pack);

    int value = static_cast<int>(item);
    if (auto* picture = engine::ui::find<engine::ui::ImageView>(rootLayout, "img_item"))
        picture->loadTexture(TTDataManager::getInstance()->getItemFileName(item));
    if (Widget* text = engine::ui::find(rootLayout, "item_bg")) {
        if (auto* name = engine::ui::find<engine::ui::ImageView>(text, "name"))
            name->loadTexture(numbered("BagLayer/name_%d.png", value));
        if (auto* des = engine::ui::find<engine::ui::ImageView>(text, "des"))
            des->loadTexture(numbered("BagLayer/des_%d.png", value));
    }
    return true;
}

void ItemInfoLayer::useCallback() {
    TTDataManager* data = TTDataManager::getInstance();
    int energy = packEnergy(item);
    // At the cap the pack would be used up for nothing: it stays, and the player is told why.
    if (energy && data->getItemNumber(TTItem::ENERGY) >= kMaxEnergy) {
        // Played here because this path returns without reaching finish, which plays it for the
        // other outcomes.
        TTHelper::getInstance()->playButtonSound();
        TipLayer* tip = TipLayer::create(data->texts["energy_full"], {}, {});
        engine::Node* running = engine::Director::getInstance()->getRunningScene();
        // The tip goes on the running scene, not on this dialog, so its z-order is weighed against
        // the scene's other children and puts it above them.
        if (tip && running) running->addChild(tip, z_order::kAboveDialogs);  // the "energy full" message
        return;
    }
    // Energy only for a pack really taken: the bag beneath may be out of date.
    if (shop_purchase::takeOne(item)) {
        // Only energy held beforehand is compared with the cap: at one below kMaxEnergy, an
        // ENERGY_BIG is still taken and 10 is passed on.
        if (energy) data->addItem(TTItem::ENERGY, energy, true);
    } else {
        engine::log("item information: no item %d left to use", static_cast<int>(item));
    }
    // Runs onDone even when no pack was left, which lets the bag rebuild and drop a row that was
    // out of date.
    finish(true);
}

void ItemInfoLayer::finish(bool runDone) {
    TTHelper::getInstance()->playButtonSound();
    // onDone may rebuild what holds this dialog: keep it alive until done.
    engine::RefPtr<ItemInfoLayer> keep(this);
    // Called while the dialog is still attached; removal comes after it, whatever onDone did to
    // the layers beneath.
    if (runDone && onDone) onDone();
    removeFromParent();
}
