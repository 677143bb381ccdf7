#include "game/level/GameLossLayer.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "game/app/TTHelper.h"
#include "game/board/LevelTargets.h"
#include "game/data/TTDataManager.h"
#include "game/level/ResultExits.h"

using namespace engine;

namespace {

// Where n used slots go (x at y 0) and their scale; six keep the layout's places.
struct SlotPlaces {
    std::vector<float> x;
    float scale;
};
const SlotPlaces* slotPlaces(size_t n) {
    static const SlotPlaces places[] = {
        {{205}, 1.3f},
        {{141, 265}, 1.3f},
        {{126, 209, 296}, 1.0f},
        {{74, 169, 264, 359}, 1.0f},
        {{44, 129, 215, 300, 386}, 1.0f},
    };
    return n >= 1 && n <= std::size(places) ? &places[n - 1] : nullptr;
}

}  // namespace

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
    TTDataManager::getInstance()->levelItems.clear();
    TTHelper::getInstance()->removeGuideHand();

    againButton = result_exits::button(rootLayout, kLayout, "again");
    closeButton = result_exits::button(rootLayout, kLayout, "close");
    if (againButton)
        againButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) againCallback();
        });
    if (closeButton)
        closeButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) closeCallback();
        });
    showTargets(remaining);
    showTurnLayer(level, 0.5f);
    TTDataManager::getInstance()->saveData();
    return true;
}

void GameLossLayer::showTargets(const std::map<std::string, int>& remaining) {
    Node* panel = rootLayout ? rootLayout->getChildByName("panel_target") : nullptr;
    if (!panel) return;
    if (remaining.size() > kTargetSlots)
        log("loss: level %d has %zu targets; the first %d show", level, remaining.size(), kTargetSlots);
    const SlotPlaces* places = slotPlaces(remaining.size());
    auto entry = remaining.begin();
    for (int k = 1; k <= kTargetSlots; ++k) {
        Node* slot = panel->getChildByName("target_" + std::to_string(k));
        if (!slot) continue;
        bool used = entry != remaining.end();
        slot->setVisible(used);
        if (!used) continue;
        if (auto* picture = dynamic_cast<ui::ImageView*>(slot->getChildByName("target")))
            picture->loadTexture(targetPicture(entry->first));
        bool met = entry->second < 1;
        if (Node* tick = slot->getChildByName("true")) tick->setVisible(met);
        if (Node* cross = slot->getChildByName("false")) cross->setVisible(!met);
        if (places) {
            slot->setPosition(places->x[k - 1], 0);
            if (places->scale != 1.0f) slot->setScale(places->scale);
        }
        ++entry;
    }
}

bool GameLossLayer::chooseExit() {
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
    if (chooseExit()) result_exits::leaveToWorldMap(level, {}, false, false, false);
}
