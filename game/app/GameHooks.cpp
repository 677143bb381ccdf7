/*
 * Connects the item manager, the base layer and the world dialogs to level and shop code through
 * plain callbacks. install() only stores these functions; the running level is looked up and
 * dialogs are created later, when a callback runs.
 */
#include "game/app/GameHooks.h"

#include "game/board/MapLayer.h"
#include "game/data/ItemManager.h"
#include "game/level/FollowUpDialogs.h"
#include "game/level/GameScene.h"
#include "game/level/LevelStartLayer.h"
#include "game/shop/OfferOpener.h"
#include "game/shop/TipBuyLayer.h"
#include "game/ui/MyBaseLayer.h"
#include "game/world/WorldDialogs.h"

namespace game_hooks {

namespace {
// A level whose board is still null counts as PLAYING; OUT_OF_MOVES needs a board in that state.
ItemManager::RunningLevel runningLevel() {
    GameScene* level = GameScene::getRunningGameScene();
    if (!level) return ItemManager::RunningLevel::NONE;
    MapLayer* board = level->mapLayer;
    bool outOfMoves = board && board->levelState == LevelState::OUT_OF_MOVES;
    return outOfMoves ? ItemManager::RunningLevel::OUT_OF_MOVES : ItemManager::RunningLevel::PLAYING;
}

engine::Node* confirmation(TTItem item, int count, int cost, ItemManager::Continuation onSure,
                           ItemManager::Continuation onClose) {
    TipBuyLayer* confirm = TipBuyLayer::create(item, count, cost, std::move(onSure), std::move(onClose));
    if (confirm) confirm->setSwallowLayer(true, false, nullptr);
    // Null when the dialog could not be created, so the caller has to allow for it.
    return confirm;
}

}  // namespace

void install() {
    ItemManager::setHooks({runningLevel, confirmation, offer_opener::open});
    MyBaseLayer::setFollowUps({follow_up::createLuckyWheel, follow_up::createOffer});
    // The stated return type turns the layer pointer into the node pointer the opener returns.
    world_dialogs::setLevelStartOpener(
        [](int level) -> engine::Node* { return LevelStartLayer::create(level); });
}

}  // namespace game_hooks
