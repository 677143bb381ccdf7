#include "engine/base/Log.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"

using namespace engine;

void MapLayer::useItem(TTItem item, const std::function<void()>& onDone,
                       const std::function<void()>& onFail) {
    // Buying a missing item belongs to the shop's flow; without stock the use fails.
    if (!TTDataManager::getInstance()->cutItem(item, 1)) {
        log("board: no item %d to use", static_cast<int>(item));
        if (onFail) onFail();
        return;
    }
    if (onDone) onDone();
    // A level that was out of moves and got more plays on.
    levelState = 0;
    if (GameScene* scene = GameScene::getRunningGameScene()) {
        scene->updateItemInfo();
        scene->levelTaskCounts[TaskType::USE_ITEM] += 1;
    }
    if (!haveEliminateStep()) {
        float t = reloadElement(true);
        delayFunc(t, [this]() {
            restartIdleTimer();
            recursionEliminate(-1, -1, -1, -1);
        });
    } else {
        restartIdleTimer();
    }
    if (item < TTItem::STEP_5) armedItem = static_cast<int>(item);
}
