/*
 * Runs the use and purchase of items as a chain of continuations. useItem takes the item or hands
 * buyItem a retry of itself; buyItem opens an offer or charges gold, and the charge is again a
 * useItem, so short gold falls into the gold offer by the same path. Dialogs and the level's state
 * come from one shared set of hooks, which has to be installed before the flows can show anything.
 */
#include "game/data/ItemManager.h"

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/data/TTDataManager.h"
#include "game/services/ZOrders.h"

namespace {

void run(const ItemManager::Continuation& step) {
    if (step) step();
}

// Adds a flow dialog to the running scene. A dialog that cannot be shown would
// leave its step unanswered, so the step fails instead.
void present(engine::Node* dialog, const ItemManager::Continuation& onFail) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!dialog || !scene) {
        engine::log("items: %s; the step fails", dialog ? "no running scene for the dialog" : "no dialog");
        run(onFail);
        return;
    }
    scene->addChild(dialog, z_order::kAboveDialogs);
}

ItemManager::Hooks& hooks() {
    static ItemManager::Hooks installed;
    return installed;
}

ItemManager::RunningLevel runningLevel() {
    return hooks().runningLevel ? hooks().runningLevel() : ItemManager::RunningLevel::NONE;
}

// The flows' offers sit over everything, like their confirmations.
void openOffer(OfferType kind, ItemManager::Continuation onConfirm, ItemManager::Continuation onClose) {
    // onClose is copied while onConfirm is moved, because present still needs it as the failure
    // step when no offer comes back.
    engine::Node* offer = hooks().offer ? hooks().offer(kind, std::move(onConfirm), onClose) : nullptr;
    present(offer, onClose);
}

// Board items asked for inside a level come from an offer instead of gold.
bool isBoardItemInLevel(TTItem item) {
    int id = static_cast<int>(item);
    return id >= 1 && id <= 4 && runningLevel() != ItemManager::RunningLevel::NONE;
}

}  // namespace

void ItemManager::setHooks(Hooks installed) {
    hooks() = std::move(installed);
}

ItemManager* ItemManager::getInstance() {
    static ItemManager* instance = new ItemManager();
    return instance;
}

void ItemManager::useItem(TTItem item, int count, Continuation onSuccess, Continuation onFail) {
    TTDataManager* data = TTDataManager::getInstance();
    if (count < 0) {
        // cutItem would add what a negative count takes.
        engine::log("items: cannot use %d of item %d", count, static_cast<int>(item));
        run(onFail);
        return;
    }
    if (data->cutItem(item, count)) {
        run(onSuccess);
        return;
    }
    // The cost covers the whole count: at a price of 30, two items cost 60.
    int cost = static_cast<int>(data->getItemPrice(item) * count);
    // Holds its own copies, since a dialog may answer long after this call has returned. It must
    // be built before onFail is moved away on the next line.
    Continuation retry = [this, item, count, onSuccess, onFail] { useItem(item, count, onSuccess, onFail); };
    buyItem(item, count, cost, true, std::move(retry), std::move(onFail), false);
}

void ItemManager::buyItem(TTItem item, int count, int cost, bool showConfirm, Continuation onSuccess,
                          Continuation onFail, bool forLevel) {
    if (item == TTItem::GOLD) return openOffer(OfferType::GIFT_GOLD, std::move(onSuccess), std::move(onFail));
    if (item == TTItem::ENERGY)
        return openOffer(OfferType::GIFT_ENERGY, std::move(onSuccess), std::move(onFail));
    // Checked before any gold is asked for, so cost plays no part here. Item 3 opens ADD_STEP when
    // the level is out of moves and GIFT_ITEM otherwise; with no level running it is bought for
    // gold below.
    if (isBoardItemInLevel(item)) {
        bool outOfMoves = runningLevel() == RunningLevel::OUT_OF_MOVES;
        return openOffer(outOfMoves ? OfferType::ADD_STEP : OfferType::GIFT_ITEM, std::move(onSuccess),
                         std::move(onFail));
    }
    // Runs as the success step of the gold payment, so the items are added only once the gold has
    // been taken, and before onSuccess, which may be a retry that uses them.
    Continuation paid = [item, count, forLevel, onSuccess] {
        TTDataManager* data = TTDataManager::getInstance();
        if (forLevel)
            data->addLevelItem(item, count);
        else
            data->addItem(item, count, true);
        run(onSuccess);
    };
    // With 40 gold and a cost of 60, cutItem fails, the gold offer opens, and confirming it tries
    // to take the 60 again.
    Continuation spend = [this, cost, paid, onFail] { useItem(TTItem::GOLD, cost, paid, onFail); };
    if (!showConfirm) {
        spend();
        return;
    }
    present(hooks().confirmation ? hooks().confirmation(item, count, cost, spend, onFail) : nullptr, onFail);
}
