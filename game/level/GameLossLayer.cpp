/*
 * Builds the loss dialog, wires its two buttons and saves the player data as it opens. Both
 * buttons and the back key go through chooseExit, which lets one exit through and turns later ones
 * away. A layout that fails to load does not stop the dialog, since the back key works without
 * buttons.
 */
#include "game/level/GameLossLayer.h"

#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/ui/Find.h"
#include "game/data/TTDataManager.h"
#include "game/level/ResultExits.h"
#include "game/level/TargetTally.h"
#include "game/ui/TTHelper.h"

using namespace engine;

GameLossLayer* GameLossLayer::create(const std::map<std::string, int>& remaining, int level) {
    auto* layer = new GameLossLayer();
    return autoreleased(layer, layer->initWith(remaining, level));
}

bool GameLossLayer::initWith(const std::map<std::string, int>& remaining, int lvl) {
    TTHelper::getInstance()->JniCall(0, lvl, "fail");
    if (!MyBaseLayer::init()) return false;
    setName("GameLossLayer");
    level = lvl;
    rootLayout = LayoutLoader::createNode(kLayout);
    if (rootLayout)
        addChild(rootLayout);
    else
        log("loss: \"%s\" could not be loaded; the back key leaves", kLayout);
    // Items bought for this attempt end with it; left in the map, they would carry over into a
    // replay or another level.
    TTDataManager::getInstance()->levelItems.clear();
    TTHelper::getInstance()->removeGuideHand();

    againButton = ui::find(rootLayout, "again");
    closeButton = ui::find(rootLayout, "close");
    if (againButton)
        againButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) againCallback();
        });
    if (closeButton)
        closeButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) closeCallback();
        });
    target_tally::show(ui::find(rootLayout, "panel_target"), remaining,
                       "loss of level " + std::to_string(level));
    showTurnLayer(level, 0.5f);
    TTDataManager::getInstance()->saveData();
    return true;
}

bool GameLossLayer::chooseExit() {
    // The flag drops on the first choice, so a tap on "again" followed at once by "close" cannot
    // start two scene changes.
    if (!_exitsUsable) return false;
    _exitsUsable = false;
    cancelFollowUp();
    TTHelper::getInstance()->playButtonSound();
    result_exits::dim({againButton, closeButton});
    return true;
}

void GameLossLayer::close() {
    closeCallback();
}

void GameLossLayer::againCallback() {
    if (chooseExit()) result_exits::replayNextFrame(level);
}

void GameLossLayer::closeCallback() {
    if (chooseExit()) result_exits::leaveToWorldMap({.level = level});
}
