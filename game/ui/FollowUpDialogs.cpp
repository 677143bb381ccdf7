#include "game/ui/FollowUpDialogs.h"

#include "engine/base/Log.h"

LuckyWheelStandIn* LuckyWheelStandIn::create(bool free) {
    auto* layer = new LuckyWheelStandIn();
    return engine::autoreleased(layer, layer->initWithFree(free));
}

bool LuckyWheelStandIn::initWithFree(bool free) {
    if (!MyBaseLayer::init()) return false;
    setName("TurnTableLayer");
    _free = free;
    setSwallowLayer(true, true);
    engine::log("follow-up: lucky wheel stand-in (free %s); the wheel itself is not built yet",
                free ? "yes" : "no");
    return true;
}

OfferStandIn* OfferStandIn::create(OfferType kind) {
    auto* layer = new OfferStandIn();
    return engine::autoreleased(layer, layer->initWithKind(kind));
}

bool OfferStandIn::initWithKind(OfferType kind) {
    if (!MyBaseLayer::init()) return false;
    setName("GiftLayer");
    _kind = kind;
    setSwallowLayer(true, true);
    engine::log("follow-up: offer stand-in (kind %d); the offer dialogs are not built yet",
                static_cast<int>(kind));
    return true;
}

namespace follow_up {
engine::Node* createLuckyWheel(bool free) {
    return LuckyWheelStandIn::create(free);
}
engine::Node* createOffer(OfferType kind) {
    return OfferStandIn::create(kind);
}
}  // namespace follow_up
