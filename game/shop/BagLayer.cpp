/*
 * Builds the bag's rows from the item counts and keeps them current by building again instead of
 * editing rows in place. The layout's first list entry serves as the template: it is cloned for
 * each listed item, then dropped. A row carries its item only as its tag, which itemCallback turns
 * back into a TTItem for the information dialog. That dialog's callback leads to rebuild, which
 * replaces the root layout but not the bag itself.
 */
#include "game/shop/BagLayer.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextAtlas.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"
#include "game/services/ZOrders.h"
#include "game/shop/ItemInfoLayer.h"
#include "game/ui/DialogButtons.h"
#include "game/ui/TTHelper.h"

using engine::ui::Widget;
using player_keys::numbered;

namespace {
// Energy (8) and gold (100 and up) show on the world map, not in the bag.
constexpr int kFirstUnlisted = 8;
// A held row darkens, as a dimmed button does, so the whole row shows it is what answers.
const engine::Color3B kHeldTint(215, 200, 180);

// Each part is looked up separately, so a layout lacking one still gets the others filled.
void fillEntry(Widget* entry, TTItem item, int count) {
    int value = static_cast<int>(item);
    if (auto* picture = engine::ui::find<engine::ui::ImageView>(entry, "img_item"))
        picture->loadTexture(TTDataManager::getInstance()->getItemFileName(item));
    if (auto* number = engine::ui::find<engine::ui::TextAtlas>(entry, "number_bg/number"))
        number->setString(std::to_string(count));
    if (auto* name = engine::ui::find<engine::ui::ImageView>(entry, "item_name"))
        name->loadTexture(numbered("res/BagLayer/name_%d.png", value));
}
}  // namespace

BagLayer* BagLayer::create() {
    auto* layer = new BagLayer();
    return engine::autoreleased(layer, layer->init());
}

bool BagLayer::init() {
    if (!MyBaseLayer::init()) return false;
    setName("BagLayer");
    return build();
}

bool BagLayer::build() {
    // Cleared first because a rebuild has just removed the layout that held the old list.
    _list = nullptr;
    if (!loadRootLayout(kLayout, "bag", "the bag stays shut")) return false;
    dialog_buttons::onEnded(rootLayout, "close", [this](Widget*) {
        TTHelper::getInstance()->playButtonSound();
        removeFromParent();
    });
    _list = engine::ui::find<engine::ui::ListView>(rootLayout, "listview_item");
    Widget* sample = _list ? _list->getItem(0) : nullptr;
    if (!sample || sample->getName() != "item_sample") {
        engine::log("bag: \"%s\" has no list \"listview_item\" led by \"item_sample\"; the bag shows empty",
                    kLayout);
        return true;
    }
    // A copy: the list is built from the counts as they are now.
    const std::map<TTItem, int> items = TTDataManager::getInstance()->items;
    for (const auto& [item, count] : items) {
        // An item of value 7 with count 2 gets a row; value 7 with count 0, or value 8 with any
        // count, gets none.
        if (static_cast<int>(item) >= kFirstUnlisted || count <= 0) continue;
        Widget* entry = sample->clone();
        entry->setTag(static_cast<int>(item));
        wireRow(entry);
        fillEntry(entry, item, count);
        _list->pushBackCustomItem(entry);
    }
    // The template goes last, since the loop clones it until the end; the clones were pushed
    // behind it, so it is still at index 0.
    _list->removeItem(0);
    _list->setCascadeOpacityEnabled(true);
    return true;
}

void BagLayer::wireRow(Widget* row) {
    row->setTouchEnabled(true);
    row->setCascadeColorEnabled(true);
    row->addTouchEventListener([this, row](engine::Ref*, engine::ui::TouchEventType type) {
        using Type = engine::ui::TouchEventType;
        // Moving keeps the held tint. Any other event but BEGAN restores white, so a cancelled
        // touch clears the tint without opening the dialog.
        if (type == Type::MOVED) return;
        row->setColor(type == Type::BEGAN ? kHeldTint : engine::Color3B(255, 255, 255));
        if (type == Type::ENDED) itemCallback(row);
    });
}

void BagLayer::rebuild() {
    if (rootLayout) rootLayout->removeFromParent();
    build();
}

void BagLayer::itemCallback(Widget* entry) {
    TTHelper::getInstance()->playButtonSound();
    ItemInfoLayer* info = ItemInfoLayer::create(static_cast<TTItem>(entry->getTag()), [this] { rebuild(); });
    if (!info) return;
    playDialogOpening(info->rootLayout);
    info->setSwallowLayer(true, false);
    // Added to the bag and not to rootLayout, so the dialog is not removed along with the old
    // layout when its own callback rebuilds the bag.
    addChild(info, z_order::kDialog);
}
