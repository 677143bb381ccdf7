// The tutorial hands of TTHelper: pointers above everything in the running scene, or
// on the host the caller names.
#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/IntervalActions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/ui/TTHelper.h"

namespace {
constexpr const char* kHandPicture = "GuideLayer/27.png";
constexpr const char* kTouchHandName = "_guideTouchHand";

// A hand with its top-left corner on the world point, on the host (the running scene when
// null) at z-order z; null without either.
engine::Sprite* addHand(const engine::Vec2& point, engine::Node* host, int z) {
    // The running scene is asked for at each call, so a hand without a host lands in whatever
    // scene is current.
    if (!host) host = engine::Director::getInstance()->getRunningScene();
    if (!host) return nullptr;
    engine::Sprite* hand = engine::Sprite::create(kHandPicture);
    // With y pointing up, (0, 1) is the top-left corner, so the position set next places that
    // corner and not the centre.
    hand->setAnchorPoint(engine::Vec2(0, 1));
    // The caller's point is in world space, but a child's position is relative to its parent,
    // which may be moved or scaled.
    hand->setPosition(host->convertToNodeSpace(point));
    host->addChild(hand, z);
    return hand;
}
}  // namespace

void TTHelper::preloadGuideHand() {
    engine::TextureCache::getInstance()->addImage(kHandPicture);
}

void TTHelper::addGuideHand(const engine::Vec2& point, engine::Node* host, int z) {
    // To move a hand that is showing, remove it first; a new point is ignored until then.
    if (guideHand) return;
    engine::Sprite* hand = addHand(point, host, z);
    if (!hand) return;
    using namespace engine;
    // Two endless actions run side by side, each with a period of 1 s: the hand grows to 1.2 and
    // back while its tint goes to white and then to grey.
    hand->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f))));
    hand->runAction(RepeatForever::create(Sequence::create(TintTo::create(0.5f, Color3B(255, 255, 255)),
                                                           TintTo::create(0.5f, Color3B(100, 100, 100)))));
    guideHand = hand;
}

void TTHelper::removeGuideHand() {
    // A hand that went with its scene reads null here, and only the reset is left to do.
    if (engine::Node* hand = guideHand.get()) hand->removeFromParent();
    guideHand.reset();
}

void TTHelper::addGuideTouchHand(const engine::Vec2& from, const engine::Vec2& to, engine::Node* host,
                                 int z) {
    if (guideTouchHand) return;
    engine::Sprite* hand = addHand(from, host, z);
    if (!hand) return;
    using namespace engine;
    // MoveTo works in the parent's space, so both ends must be in it. The start is read back from
    // the hand because addHand has already converted it.
    Vec2 start = hand->getPosition(), end = hand->getParent()->convertToNodeSpace(to);
    hand->setName(kTouchHandName);
    // One round takes 1.3 s: 0.8 s to the end and a quicker 0.5 s back.
    hand->runAction(
        RepeatForever::create(Sequence::create(MoveTo::create(0.8f, end), MoveTo::create(0.5f, start))));
    guideTouchHand = hand;
}

void TTHelper::removeGuideTouchHand() {
    if (engine::Node* hand = guideTouchHand.get()) hand->removeFromParent();
    guideTouchHand.reset();
}
