/*
 * Shows one offer and settles it once, by a grant or by a refusal. The offerKinds table ties a
 * kind to its layout and bundle, and creation stops early for a kind that is not in it. The open
 * flag is shared by close and sureCallback: whichever comes first clears it, runs its continuation
 * and removes the dialog, and a later call returns at once. For the three box kinds,
 * playBoxAnimation adds touch targets that confirm just as bt_confirm does, and its separately
 * timed actions meet at one second.
 */
#include "game/shop/GiftLayer.h"

#include <map>

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "game/data/TTDataManager.h"
#include "game/ui/TTHelper.h"

using namespace engine;

namespace {

struct OfferKind {
    const char* layout;
    GiftLayer::Bundle bundle;
};

// The table is a function-local static, built on first use and kept for the rest of the run, so
// the layout pointers and bundle references handed out from it stay valid.
const std::map<OfferType, OfferKind>& offerKinds() {
    using I = TTItem;
    static const std::map<OfferType, OfferKind> kinds = {
        {OfferType::UNLOCK_ROLE_3, {"GiftLayer/UnlockHeroVesk.csb", {{I::GOLD, 500}, {I::ENERGY_BIG, 2}}}},
        {OfferType::ADD_STEP, {"GiftLayer/AddStep.csb", {{I::STEP_5, 1}, {I::GOLD, 20}}}},
        {OfferType::GIFT_ENERGY, {"GiftLayer/GiftLayerEnergy.csb", {{I::ENERGY, 30}, {I::ENERGY_BIG, 2}}}},
        {OfferType::GIFT_SKILL, {"GiftLayer/GiftSkill.csb", {{I::GOLD, 50}}}},
        {OfferType::GIFT_GOLD, {"GiftLayer/GiftLayerGold.csb", {{I::GOLD, 500}}}},
        {OfferType::UNLOCK_ROLE_2, {"GiftLayer/UnlockHeroDorn.csb", {{I::GOLD, 300}, {I::TALISMAN, 2}}}},
        {OfferType::GIFT_BIG,
         {"GiftLayer/GiftLayerBig.csb",
          {{I::GOLD, 350},
           {I::ENERGY_SMALL, 4},
           {I::ENERGY_BIG, 2},
           {I::ENERGY_HUGE, 2},
           {I::STEP_5, 2},
           {I::SHOVEL, 2}}}},
        {OfferType::GIFT_NEW,
         {"GiftLayer/GiftLayerNew.csb", {{I::GOLD, 300}, {I::ENERGY_BIG, 1}, {I::STEP_5, 2}}}},
        {OfferType::GIFT_ITEM,
         {"GiftLayer/GiftItemLayer.csb", {{I::TALISMAN, 3}, {I::BOMB, 3}, {I::STEP_5, 5}, {I::SHOVEL, 5}}}},
    };
    return kinds;
}

// Where the prizes of a box offer start: the mouth of its box.
bool boxMouth(OfferType kind, Vec2& at) {
    // The out parameter is written only when the result is true. The points are in the coordinates
    // of the prizes' parent, because they are given to the prizes as positions.
    switch (kind) {
        case OfferType::GIFT_BIG:
            at = Vec2(380, 13);
            return true;
        case OfferType::GIFT_NEW:
            at = Vec2(370, 46);
            return true;
        case OfferType::GIFT_ITEM:
            at = Vec2(370, 72);
            return true;
        default:
            return false;
    }
}

// Touch-ended on a widget while it is bright.
void onEnded(ui::Widget* widget, std::function<void()> action) {
    widget->addTouchEventListener([widget, action = std::move(action)](Ref*, ui::TouchEventType type) {
        // Brightness is tested when the touch ends, not when the listener is attached, so dimming
        // a button later is enough to stop its action.
        if (type == ui::TouchEventType::ENDED && widget->isBright()) action();
    });
}

}  // namespace

const char* GiftLayer::layoutOf(OfferType kind) {
    auto found = offerKinds().find(kind);
    return found == offerKinds().end() ? nullptr : found->second.layout;
}

const GiftLayer::Bundle& GiftLayer::bundleOf(OfferType kind) {
    // Returned by reference, so the empty bundle has to outlive the call. Looping over it grants
    // nothing.
    static const Bundle none;
    auto found = offerKinds().find(kind);
    return found == offerKinds().end() ? none : found->second.bundle;
}

GiftLayer* GiftLayer::create(OfferType kind, Continuation onSuccess, Continuation onClose) {
    auto* layer = new GiftLayer();
    return autoreleased(layer, layer->initWithKind(kind, std::move(onSuccess), std::move(onClose)));
}

bool GiftLayer::initWithKind(OfferType k, Continuation success, Continuation closeStep) {
    // Looked up before the base initialisation and before currentOffer is written, so an unknown
    // kind leaves the shared offer state as it was.
    const char* layout = layoutOf(k);
    if (!layout) {
        log("offer: kind %d has no layout; nothing opens", static_cast<int>(k));
        return false;
    }
    if (!MyBaseLayer::init()) return false;
    setName("GiftLayer");
    kind = k;
    // Shared by all offers and overwritten by the latest one; the kind field beside it is what
    // this dialog relies on.
    TTDataManager::getInstance()->currentOffer = static_cast<int>(k);
    onSuccess = std::move(success);
    onClose = std::move(closeStep);
    open = true;
    rootLayout = LayoutLoader::createNode(layout);
    if (rootLayout) {
        addChild(rootLayout);
        if (auto* caption = ui::find<ui::ImageView>(rootLayout, "img_confirm_word"))
            caption->loadTexture("public/word/buy.png");
        hookButtons();
        // Needs rootLayout and kind, both set above; for kinds without a box it returns without
        // changing the layout.
        playBoxAnimation();
        playDialogOpening(rootLayout);
    } else {
        // The player can still leave: the back key closes the dialog.
        log("offer: \"%s\" could not be loaded; the offer shows no content", layout);
    }
    // Done with or without a layout, so both cases end in the same touch setting.
    setSwallowLayer(true, false);
    return true;
}

void GiftLayer::hookButtons() {
    // A missing button is logged by the look-up; the back key still closes the dialog.
    if (ui::Widget* closeButton = ui::find(rootLayout, "bt_close")) onEnded(closeButton, [this] { close(); });
    if (ui::Widget* confirm = ui::find(rootLayout, "bt_confirm"))
        onEnded(confirm, [this] { sureCallback(); });
}

void GiftLayer::close() {
    if (!open) return;
    // Cleared before onClose runs, so a continuation that calls close or sureCallback again finds
    // the dialog settled and does not start a second round.
    open = false;
    // The continuation may replace what holds the dialog: keep it alive until done.
    RefPtr<GiftLayer> keep(this);
    if (onClose) onClose();
    removeFromParent();
}

void GiftLayer::sureCallback() {
    // Cleared first, so a second touch on a confirm target in the same frame grants nothing.
    if (!open) return;
    open = false;
    TTHelper::getInstance()->playButtonSound();
    TTDataManager* data = TTDataManager::getInstance();
    // This dialog's own kind: another offer opened above it has moved currentOffer on.
    for (const auto& [item, count] : bundleOf(kind))
        data->addItem(item, count, true);
    RefPtr<GiftLayer> keep(this);
    // Runs after the whole bundle was added, so the continuation can already spend it: for
    // ADD_STEP, one STEP_5 and 20 gold come first.
    if (onSuccess) onSuccess();
    removeFromParent();
}

void GiftLayer::playBoxAnimation() {
    Vec2 mouth;
    if (!boxMouth(kind, mouth)) return;  // only the gift boxes open
    ui::Widget* ribbon = ui::find(rootLayout, "img_ribbon");
    // The ribbon gates the rest: without it the boxes and prizes stay as the layout placed them.
    if (!ribbon) return;
    // One swing takes four seconds, 10 degrees to one side, back, 10 to the other and back. It
    // ends at 0, where the next one starts, so the loop shows no jump.
    ribbon->runAction(RepeatForever::create(Sequence::create(
        RotateTo::create(1, 10), RotateTo::create(1, 0), RotateTo::create(1, -10), RotateTo::create(1, 0))));

    if (ui::Widget* openBox = ui::find(rootLayout, "img_give_word")) {
        openBox->setTouchEnabled(true);
        onEnded(openBox, [this] { sureCallback(); });
        // Hidden by scale for the first second, then shown in one step, as the ScaleTo has
        // duration 0.
        openBox->setScale(0);
        openBox->runAction(Sequence::create(DelayTime::create(1), ScaleTo::create(0, 1)));

        auto* closedBox = ui::ImageView::create(kClosedBoxPicture);
        closedBox->setPosition(openBox->getPosition());
        closedBox->setTouchEnabled(true);
        onEnded(closedBox, [this] { sureCallback(); });
        // Added to the same parent, so the position copied from the open box means the same spot;
        // added later, it draws over its sibling at equal z-order.
        openBox->getParent()->addChild(closedBox);
        auto* shake = Sequence::create(RotateTo::create(0.1f, 20), RotateTo::create(0.1f, 0),
                                       RotateTo::create(0.1f, -20), RotateTo::create(0.1f, 0));
        // The wait of 0.2 s plus two shakes of 0.4 s make 1.0 s, the moment the open box appears
        // and the prizes set off. Changing one of these times means changing the others.
        closedBox->runAction(
            Sequence::create(DelayTime::create(0.2f), Repeat::create(shake, 2), ScaleTo::create(0, 0)));
    }

    if (Node* prizes = ui::find(rootLayout, "panel_prop")) {
        for (Node* prize : prizes->getChildren()) {
            // The layout position must be read before the prize is moved to the mouth, or the
            // flight would have no destination. Prizes wait 1 s and fly for 0.5 s, so they land at
            // 1.5 s.
            Vec2 home = prize->getPosition();
            propTargets.push_back(home);
            prize->setPosition(mouth);
            prize->setScale(0);
            prize->runAction(Sequence::create(
                DelayTime::create(1), Spawn::create(ScaleTo::create(0.5f, 1), MoveTo::create(0.5f, home))));
        }
    }
}
