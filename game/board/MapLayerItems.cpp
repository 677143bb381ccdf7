/*
 * Hands items and skills to the rules and does the board's own part around those calls. An item is
 * paid for through the item store before the rules hear of it in itemUsed. Touches first stop the
 * hint pulse.
 */
#include "game/board/MapLayer.h"
#include "game/data/ItemManager.h"

using namespace engine;
using namespace board;

bool MapLayer::useItem(TTItem item, std::function<void()> onDone, std::function<void()> onFail) {
    // A second item would be consumed and take the armed one's place.
    if (isArmed() || levelDecided()) return false;
    // If the board is gone when the store answers, the weak pointer yields null and onDone is not
    // run either.
    WeakPtr<MapLayer> self(this);
    auto used = [self, item, onDone = std::move(onDone)]() {
        if (MapLayer* board = self.get()) board->itemUsed(item, onDone);
    };
    ItemManager::getInstance()->useItem(item, 1, std::move(used), std::move(onFail));
    return true;
}

void MapLayer::itemUsed(TTItem item, const std::function<void()>& onDone) {
    if (onDone) onDone();
    rules.itemUsed(item);
    if (isArmed()) deselect();
}

bool MapLayer::armSkill(int skill) {
    if (!rules.armSkill(skill)) return false;
    deselect();
    return true;
}

void MapLayer::itemTouch(TTItem item, int row, int col) {
    stopHintPulse();
    rules.itemTouch(item, row, col);
}

void MapLayer::skillTouch(int skill, int row, int col) {
    stopHintPulse();
    rules.skillTouch(skill, row, col);
}
