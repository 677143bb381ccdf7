/*
 * Builds the gold confirmation from its layout and turns a button touch or the back key into one
 * answer. Both buttons and close() lead to answer(), which runs the matching continuation and then
 * takes the layer out of its parent. The two buttons are required and creation fails without them,
 * while the texts and the picture are filled in only where the layout has them.
 */
#include "game/shop/TipBuyLayer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "game/data/TTDataManager.h"
#include "game/ui/TTHelper.h"

using namespace engine;

TipBuyLayer* TipBuyLayer::create(TTItem item, int count, int cost, Continuation onSure,
                                 Continuation onClose) {
    auto* layer = new TipBuyLayer();
    return autoreleased(layer, layer->initWith(item, count, cost, std::move(onSure), std::move(onClose)));
}

bool TipBuyLayer::initWith(TTItem item, int count, int cost, Continuation sureStep, Continuation closeStep) {
    if (!MyBaseLayer::init()) return false;
    setName("TipBuyLayer");
    rootLayout = LayoutLoader::createNode(kLayout);
    auto* sure = ui::find<ui::Button>(rootLayout, "sure");
    auto* close = ui::find<ui::Button>(rootLayout, "close");
    if (!sure || !close) {
        log("buy: \"%s\" is missing or lacks \"sure\" or \"close\"; no confirmation shown", kLayout);
        return false;
    }
    addChild(rootLayout);
    playDialogOpening(rootLayout);
    // Stored before the listeners are wired. The listeners hold no copy of the steps, and answer()
    // reads these members when it runs.
    onSure = std::move(sureStep);
    onClose = std::move(closeStep);
    for (auto [button, isSure] : {std::pair{sure, true}, std::pair{close, false}}) {
        // Copied by name: clang 14 (the fuzz and browser builds) cannot capture a structured binding.
        button->addTouchEventListener([this, answersSure = isSure](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::ENDED) return;
            TTHelper::getInstance()->playButtonSound();
            answer(answersSure);
        });
    }
    showPurchase(item, count, cost);
    return true;
}

void TipBuyLayer::showPurchase(TTItem item, int count, int cost) {
    Node* word = ui::find(rootLayout, "word");
    Node* thanks = ui::find(rootLayout, "buy_success");
    // For the thanks the method returns before any number or picture is set, so item and cost play
    // no part.
    bool bought = count == -1;
    if (word) word->setVisible(!bought);
    if (thanks) thanks->setVisible(bought);
    if (bought) return;
    if (auto* gold = ui::find<ui::TextAtlas>(rootLayout, "gold_num")) gold->setString(std::to_string(cost));
    if (auto* number = ui::find<ui::TextAtlas>(rootLayout, "item_num"))
        number->setString(std::to_string(count));
    if (auto* picture = ui::find<ui::ImageView>(rootLayout, "img_item"))
        picture->loadTexture(TTDataManager::getInstance()->getItemFileName(item));
}

// The base close() would remove the dialog without running onClose, and whoever asked would never
// hear back.
void TipBuyLayer::close() {
    TTHelper::getInstance()->playButtonSound();
    answer(false);
}

void TipBuyLayer::answer(bool sure) {
    if (_answered) return;
    // Set before the step runs, so a second answer arriving from inside the continuation, such as
    // a back key handled there, is dropped as well.
    _answered = true;
    // The continuation may open the next dialog or leave the scene: stay alive until it returns.
    RefPtr<TipBuyLayer> keep(this);
    // A reference into this layer, valid through the call because keep holds the layer.
    const Continuation& step = sure ? onSure : onClose;
    if (step) step();
    removeFromParent();
}
