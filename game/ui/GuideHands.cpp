// The tutorial hands of TTHelper: pointers above everything in the running scene.
#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/IntervalActions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/TTHelper.h"

namespace {
constexpr const char* kHandPicture = "GuideLayer/27.png";
constexpr const char* kTouchHandName = "_guideTouchHand";

// A hand with its top-left corner on the point, on top of the running scene; null without a scene.
engine::Sprite* addHand(const engine::Vec2& point) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    engine::Sprite* hand = engine::Sprite::create(kHandPicture);
    hand->setAnchorPoint(engine::Vec2(0, 1));
    hand->setPosition(point);
    scene->addChild(hand, 9999);
    return hand;
}
}  // namespace

void TTHelper::preloadGuideHand() {
    // Puts the picture in the texture cache ahead of time, so the first hand need not load it
    // while it appears.
    engine::TextureCache::getInstance()->addImage(kHandPicture);
}

void TTHelper::addGuideHand(const engine::Vec2& point) {
    // One hand at a time: a call while one is set is ignored, even for another point. To move the
    // hand, call removeGuideHand first.
    if (guideHand) return;
    engine::Sprite* hand = addHand(point);
    if (!hand) return;
    using namespace engine;
    // This pulse and the tint below run side by side. Both take 0.5 s each way, so the hand is
    // white at its largest and grey at its normal size.
    hand->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f))));
    hand->runAction(RepeatForever::create(Sequence::create(TintTo::create(0.5f, Color3B(255, 255, 255)),
                                                           TintTo::create(0.5f, Color3B(100, 100, 100)))));
    guideHand = hand;
}

void TTHelper::removeGuideHand() {
    if (engine::Node* hand = guideHand.get()) hand->removeFromParent();
    // Cleared even when no hand was left to remove, so the next addGuideHand can place one.
    guideHand.reset();
}

void TTHelper::addGuideTouchHand(const engine::Vec2& from, const engine::Vec2& to) {
    if (guideTouchHand) return;
    engine::Sprite* hand = addHand(from);
    if (!hand) return;
    using namespace engine;
    // removeGuideTouchHand finds the hand by this name.
    hand->setName(kTouchHandName);
    // One round takes 1.3 s: 0.8 s to the target and a quicker 0.5 s back, repeated until removed.
    hand->runAction(
        RepeatForever::create(Sequence::create(MoveTo::create(0.8f, to), MoveTo::create(0.5f, from))));
    guideTouchHand = hand;
}

void TTHelper::removeGuideTouchHand() {
    if (guideTouchHand) {
        // The hand is looked up in the scene running now, not reached through the stored pointer;
        // without a scene only the pointer is cleared.
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
            scene->removeChildByName(kTouchHandName, true);
    }
    guideTouchHand.reset();
}
