#include <algorithm>

#include "game/board/BoardActions.h"
#include "game/board/MapLayer.h"
#include "game/ui/TTHelper.h"

using namespace engine;
using namespace board;

namespace {
const char* kIdleKey = "afkCallback";
}

void MapLayer::restartIdleTimer() {
    scheduleOnce([this](float dt) { afkCallback(dt); }, kIdleHintDelay, kIdleKey);
}

void MapLayer::stopIdleTimer() {
    unschedule(kIdleKey);
}

void MapLayer::hintsFromRules() {
    hintElements.clear();
    for (int uid : rules.hintPieces)
        for (EliminateElement* e : elementGrid)
            if (e && e->uid == uid) hintElements.push_back(e);
}

bool MapLayer::isOnBoard(const EliminateElement* e) const {
    return e && std::find(elementGrid.begin(), elementGrid.end(), e) != elementGrid.end();
}

// Hint and guide lists may outlive pieces that a later move took off the
// board, so they only touch pieces still on it.
void MapLayer::pulse(EliminateElement* e) {
    if (!isOnBoard(e) || !e->hasSprite()) return;
    auto* grow = Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f));
    auto* tint = Sequence::create(TintTo::create(0.5f, Color3B(255, 255, 255)),
                                  TintTo::create(0.5f, Color3B(100, 100, 100)));
    e->sprite->runAction(RepeatForever::create(Spawn::create(grow, tint)));
}

void MapLayer::unpulse(EliminateElement* e) {
    if (!isOnBoard(e) || !e->hasSprite()) return;
    e->sprite->stopAllActions();
    e->sprite->setScale(1.0f);
    e->sprite->setColor(Color3B::white());
}

void MapLayer::afkCallback(float) {
    // The move the rules found at the end of the last move, or a search now.
    hintsFromRules();
    if (hintElements.empty()) haveEliminateStep();
    if (guideShown) return;
    for (EliminateElement* e : hintElements)
        pulse(e);
}

void MapLayer::guideTip() {
    if (guideShown) return;
    guideShown = true;
    // An idle hint that came while the tutorial was up would show a second, other move.
    for (EliminateElement* e : hintElements)
        unpulse(e);
    for (EliminateElement* e : guideElements)
        pulse(e);
    // Under the level's dialogs: a pause opened during the tutorial hides the hand.
    if (isOnBoard(guideFrom) && isOnBoard(guideTo))
        TTHelper::getInstance()->addGuideTouchHand(mapNode->convertToWorldSpace(guideFrom->getPosition()),
                                                   mapNode->convertToWorldSpace(guideTo->getPosition()),
                                                   events().overlay(), BoardEvents::kOverBoardZOrder);
}

void MapLayer::cancelGuideTip() {
    if (!guideShown) return;
    guideShown = false;
    TTHelper::getInstance()->removeGuideTouchHand();
    for (EliminateElement* e : guideElements)
        unpulse(e);
}
