// The level scene's input: the back key through every dialog that can sit on
// a level, the pause dialog, and the idle advertisement that any touch on the
// level puts off.
#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "game/app/DTUtils.h"
#include "game/app/TTHelper.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"
#include "game/level/GuideLayer.h"
#include "game/level/PauseLayer.h"
#include "game/ui/DialogClose.h"

using namespace engine;

namespace {

Node* childNamed(Node* parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

// On a result dialog: its own tip or offer first, then the wheel's, then the wheel, then the dialog.
void closeResultChain(Node* result) {
    Node* target = childNamed(result, "GiftLayer");
    if (!target) target = childNamed(result, "TipLayer");
    if (!target) {
        if (Node* wheel = childNamed(result, "TurnTableLayer")) {
            target = childNamed(wheel, "GiftLayer");
            if (!target) target = childNamed(wheel, "TipLayer");
            if (!target) target = wheel;
        }
    }
    dialog_close::close(target ? target : result);
}

}  // namespace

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
        return false;
    };
    events->addEventListenerWithSceneGraphPriority(touches, this);
    _touchListener = touches;
}

void GameScene::removeListeners() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    for (RefPtr<EventListener>* listener : {&_keyListener, &_touchListener}) {
        if (*listener) events->removeEventListener(listener->get());
        listener->reset();
    }
}

void GameScene::restartIdleAd() {
    unschedule(kIdleAdKey);
    float quiet = 20.0f + 5.0f * static_cast<float>(RandomEngine::getInstance().next32() / 4294967296.0);
    scheduleOnce([](float) { DTUtils::showAdInterstitial(kIdleAdPlacement); }, quiet, kIdleAdKey);
}

void GameScene::onBackKey() {
    Node* holder = getParent();  // the engine scene, where the item flows put their dialogs
    if (childNamed(this, "ItemGuideLayer")) return;
    const std::pair<Node*, const char*> dialogs[] = {
        {this, "TipLayer"},  {holder, "TipLayer"},    {holder, "GiftLayer"},
        {this, "GiftLayer"}, {holder, "TipBuyLayer"}, {this, "TipBuyLayer"},
    };
    for (const auto& [parent, name] : dialogs) {
        if (Node* dialog = childNamed(parent, name)) {
            dialog_close::close(dialog);
            return;
        }
    }
    if (Node* guide = childNamed(this, "GuideLayer")) {
        guide->removeFromParent();
        return;
    }
    for (const char* name : {"GameLossLayer", "GameWinLayer"}) {
        if (Node* result = childNamed(this, name)) {
            closeResultChain(result);
            return;
        }
    }
    if (Node* pause = childNamed(this, "PauseLayer")) {
        dialog_close::close(pause);
        return;
    }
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
    addChild(pause, MyBaseLayer::kDialogZOrder);
}

void GameScene::pauseCallback(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED || !mapLayer || !mapLayer->canTouchMap()) return;
    openPause();
}

void GameScene::helpCallBack(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED || !mapLayer || !mapLayer->canTouchMap()) return;
    TTHelper::getInstance()->playButtonSound();
    if (GuideLayer* guide = GuideLayer::create(level)) addChild(guide, MyBaseLayer::kDialogZOrder);
}
