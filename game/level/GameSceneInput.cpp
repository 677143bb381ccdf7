// The level scene's input: the back key (the dialog in front, else the pause
// dialog), the idle advertisement that any touch on the level puts off, and the
// touch that hurries the end-of-level bonus.
#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"
#include "game/level/GuideLayer.h"
#include "game/level/PauseLayer.h"
#include "game/services/DTUtils.h"
#include "game/services/ZOrders.h"
#include "game/ui/DialogClose.h"
#include "game/ui/TTHelper.h"

using namespace engine;

void GameScene::installListeners() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code) {
        if (code == KeyCode::KEY_BACK || code == KeyCode::KEY_BACKSPACE) onBackKey();
    };
    events->addEventListenerWithSceneGraphPriority(keys, this);
    _keyListener = keys;
    // Hears every touch that reaches the level, and leaves it to the board and the buttons.
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch*) {
        restartIdleAd();
        hurryBonus();
        return false;
    };
    events->addEventListenerWithSceneGraphPriority(touches, this);
    _touchListener = touches;
}

// Each handle is cleared once its listener is removed, so a second call finds nulls and does
// nothing.
void GameScene::removeListeners() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    for (RefPtr<EventListener>* listener : {&_keyListener, &_touchListener}) {
        if (*listener) events->removeEventListener(listener->get());
        listener->reset();
    }
}

// Removes the pending call before it schedules the next under the same key, so at most one
// advertisement is waiting. The wait is 20 seconds plus a random part of 5: a raw draw of
// 2147483648 is one half, giving 22.5 seconds. It fires once and needs another restart to come
// again.
void GameScene::restartIdleAd() {
    unschedule(kIdleAdKey);
    float quiet = 20.0f + 5.0f * static_cast<float>(RandomEngine::getInstance().next32() / 4294967296.0);
    scheduleOnce([](float) { DTUtils::showAdInterstitial(kIdleAdPlacement); }, quiet, kIdleAdKey);
}

void GameScene::onBackKey() {
    // An item guide on the level takes the key.
    if (getChildByName("ItemGuideLayer")) return;
    // The engine scene holds the dialogs of the item flows beside this layer's own.
    if (dialog_close::closeFront(getParent())) return;
    if (mapLayer && mapLayer->canTouchMap()) openPause();
}

void GameScene::dropIn(Node* root, float period) {
    if (!root) return;
    root->setPosition(0, Director::getInstance()->getVisibleSize().height);
    root->runAction(EaseElasticOut::create(MoveTo::create(1.0f, Vec2(0, 0)), period));
}

void GameScene::openPause() {
    TTHelper::getInstance()->playButtonSound();
    PauseLayer* pause = PauseLayer::create();
    if (!pause) return;
    dropIn(pause->rootLayout, 0.5f);
    pause->setSwallowLayer(true, false);
    addChild(pause, z_order::kDialog);
}

// Acts on release, not on press, and uses the same board check as the back key.
void GameScene::pauseCallback(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED || !mapLayer || !mapLayer->canTouchMap()) return;
    openPause();
}

void GameScene::helpCallBack(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED || !mapLayer || !mapLayer->canTouchMap()) return;
    TTHelper::getInstance()->playButtonSound();
    if (GuideLayer* guide = GuideLayer::create(level)) addChild(guide, z_order::kDialog);
}
