/*
 * Gives dialogs their common frame: loading the layout, the opening animation, a dimmer that takes
 * the touches, and a timed follow-up dialog after a level. A derived dialog calls init() before it
 * sets anything up, since init() clears rootLayout, dimmer and closing. The follow-up waits as a
 * tagged action on the layer; when it fires, openFollowUp picks a dialog through the installed
 * factories and hides rootLayout, and removeChild shows it again.
 */
#include "game/ui/MyBaseLayer.h"

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/LayoutLoader.h"
#include "game/data/DTCfgFile.h"
#include "game/services/ZOrders.h"
#include "game/ui/TTHelper.h"

namespace {
constexpr const char* kFreeTurnDone = "free_turn_done";
// Tags the follow-up's wait, so a chosen exit can stop it.
constexpr int kFollowUpTag = 0x7075;

MyBaseLayer::FollowUps& followUps() {
    // Created on first use, so installing the factories does not depend on the order in which
    // static objects are built. Until then both are empty.
    static MyBaseLayer::FollowUps installed;
    return installed;
}

engine::Node* luckyWheel(bool free) {
    return followUps().luckyWheel ? followUps().luckyWheel(free) : nullptr;
}
}  // namespace

void MyBaseLayer::setFollowUps(FollowUps dialogs) {
    followUps() = std::move(dialogs);
}

bool MyBaseLayer::init() {
    if (!Layer::init()) return false;
    rootLayout = nullptr;
    dimmer = nullptr;
    closing = false;
    return true;
}

bool MyBaseLayer::loadRootLayout(const char* file, const char* who, const char* instead) {
    rootLayout = engine::LayoutLoader::createNode(file);
    if (!rootLayout) {
        engine::log("%s: \"%s\" did not load; %s", who, file, instead);
        return false;
    }
    addChild(rootLayout);
    return true;
}

void MyBaseLayer::playDialogOpening(engine::Node* root) {
    if (!root) return;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    root->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    root->setScale(0);
    root->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, 1.0f), 0.3f));
}

void MyBaseLayer::close() {
    TTHelper::getInstance()->playButtonSound();
    removeFromParent();
}

void MyBaseLayer::setSwallowLayer(bool dim, bool closeOnOutsideTouch, engine::FiniteTimeAction* closeAction) {
    if (dimmer) return;
    _closeAction = closeAction;
    // Lets a fade run on the layer reach its children; without it a closeAction that fades would
    // leave layout and dimmer fully opaque.
    setCascadeOpacityEnabled(true);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Without dimming the layer is still added, fully transparent, because the touch listener is
    // attached to it.
    dimmer =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, dim ? 200 : 0), visible.width, visible.height);
    addChild(dimmer, -1);

    // The dialog's own buttons lie above the dimmer and hear their touches first;
    // every other touch on the screen stops here.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims the touch, which is what lets the listener swallow it and later hear its end.
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    listener->onTouchEnded = [this, closeOnOutsideTouch](engine::Touch*) {
        onDimmerTouchEnded(closeOnOutsideTouch);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  dimmer);
}

void MyBaseLayer::onDimmerTouchEnded(bool closeOnOutsideTouch) {
    // A second touch while the close action is still playing must not start it again.
    if (closing) return;
    closing = true;
    if (!closeOnOutsideTouch) return;
    if (_closeAction) {
        runAction(engine::Sequence::create(_closeAction.get(), engine::RemoveSelf::create()));
        _closeAction.reset();
    } else {
        removeFromParent();
    }
}

void MyBaseLayer::showTurnLayer(int level, float delay) {
    engine::Action* wait = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this, level] { openFollowUp(level); }));
    // The tag sits on the whole sequence, so cancelFollowUp stops the delay and the call together.
    wait->setTag(kFollowUpTag);
    runAction(wait);
}

void MyBaseLayer::cancelFollowUp() {
    stopActionByTag(kFollowUpTag);
}

void MyBaseLayer::removeChild(engine::Node* child, bool cleanup) {
    // Compared before the base call: removal may destroy the child, and the weak pointer would
    // then read null.
    bool followUpGoes = child && child == _followUp.get();
    Layer::removeChild(child, cleanup);
    if (!followUpGoes) return;
    _followUp.reset();
    if (rootLayout) rootLayout->setVisible(true);
}

void MyBaseLayer::openFollowUp(int level) {
    DTCfgFile* cfg = DTCfgFile::defaultConfigure();
    engine::Node* dialog = nullptr;
    if (level == 1 || level == 2) {
        // Only level 1 can give the free turn, and only while the stored flag is unset.
        bool free = level == 1 && !cfg->getBoolForKey(kFreeTurnDone, false);
        dialog = luckyWheel(free);
        // Set after level 2 as well, so a later follow-up for level 1 is no longer free.
        cfg->setBoolForKey(kFreeTurnDone, true);
    } else if (level % 5 == 0) {
        // Levels 5 and 10 come here, 12 gets the offer, and 7 matches no case and opens nothing.
        dialog = luckyWheel(false);
    } else if (level == 12) {
        if (followUps().offer) dialog = followUps().offer(OfferType::GIFT_BIG);
    }
    if (!dialog) return;
    addChild(dialog, z_order::kDialog);
    _followUp = dialog;
    // Two dialogs one over the other would show two title ribbons and two rows of buttons.
    if (rootLayout) rootLayout->setVisible(false);
}
