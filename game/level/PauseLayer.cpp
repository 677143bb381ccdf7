/*
 * Runs the pause dialog over a level and reacts when a touch on one of its buttons ends. init()
 * binds each named button through hook(), then sets the crosses on the music and sound buttons
 * from the stored settings. Resume only closes the dialog, the two switches change settings in
 * place, and both exit buttons share exitCallback(), which replaces the scene. A button the layout
 * lacks stays null, and the code that uses it checks for that.
 */
#include "game/level/PauseLayer.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/Find.h"
#include "game/data/TTDataManager.h"
#include "game/level/SceneFlow.h"
#include "game/services/DTUtils.h"
#include "game/ui/TTHelper.h"

using namespace engine;

PauseLayer* PauseLayer::create() {
    auto* layer = new PauseLayer();
    return autoreleased(layer, layer->init());
}

bool PauseLayer::init() {
    if (!MyBaseLayer::init()) return false;
    setName("PauseLayer");
    rootLayout = LayoutLoader::createNode(kLayout);
    if (!rootLayout) {
        // A pause without its buttons could not be left by touch: the level plays on unpaused.
        log("pause: no layout \"%s\"; no pause dialog", kLayout);
        return false;
    }
    addChild(rootLayout);
    resume = hook("resume", &PauseLayer::resumeCallback);
    exit = hook("exit", &PauseLayer::exitCallback);
    help = hook("help", &PauseLayer::exitCallback);
    music = hook("music", &PauseLayer::musicCallback);
    sound = hook("sound", &PauseLayer::soundCallback);
    TTDataManager* data = TTDataManager::getInstance();
    showForbidden(music, !data->musicOn);
    showForbidden(sound, !data->soundOn);
    DTUtils::showAdInterstitial(kAdPlacement);
    return true;
}

// The handler is bound to this layer, whose layout holds the button, so one form of listener
// serves all the callbacks.
ui::Button* PauseLayer::hook(const char* name, void (PauseLayer::*handler)(Ref*, ui::TouchEventType)) {
    auto* button = ui::find<ui::Button>(rootLayout, name);
    if (!button) return nullptr;
    button->addTouchEventListener(
        [this, handler](Ref* sender, ui::TouchEventType type) { (this->*handler)(sender, type); });
    return button;
}

void PauseLayer::showForbidden(ui::Button* button, bool on) {
    if (Node* cross = button ? button->getChildByName("forbidden") : nullptr) cross->setVisible(on);
}

void PauseLayer::resumeCallback(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED) return;
    close();
}

void PauseLayer::exitCallback(Ref* sender, ui::TouchEventType type) {
    auto* touched = dynamic_cast<ui::Button*>(sender);
    if (type != ui::TouchEventType::ENDED || (touched && !touched->isBright())) return;
    TTHelper::getInstance()->playButtonSound();
    TTDataManager* data = TTDataManager::getInstance();
    // The items taken for this level are dropped here, so they do not go on to the next one.
    data->levelItems.clear();
    // Both ways out go dim: a second tap during the fade must not start a second change.
    for (ui::Button* way : {exit, help})
        if (way) way->setBright(false);
    // next can be one past the last level: with all N cleared it is N + 1. JniCall() gets that
    // number as it is, while the map is opened at no more than kLevelCount.
    int next = data->getCurMaxLevel() + 1;
    TTHelper::getInstance()->JniCall(0, next, "fail");
    Director::getInstance()->replaceScene(TransitionFade::create(
        1.0f, scene_flow::createWorldMapScene({.level = std::min(next, TTDataManager::kLevelCount)})));
    DTUtils::showAdInterstitial(kAdPlacement);
}

void PauseLayer::musicCallback(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED) return;
    TTHelper::getInstance()->playButtonSound();
    TTDataManager* data = TTDataManager::getInstance();
    TTHelper::getInstance()->switchMusic(!data->musicOn);
    // musicOn is read again after the switch, so the cross shows the stored state and not a guess
    // at it.
    showForbidden(music, !data->musicOn);
}

void PauseLayer::soundCallback(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED) return;
    TTDataManager* data = TTDataManager::getInstance();
    data->soundOn = !data->soundOn;
    showForbidden(sound, !data->soundOn);
    // Heard only when the effects were just switched on.
    TTHelper::getInstance()->playButtonSound();
}
