#include "game/ui/FollowUpDialogs.h"

#include "engine/base/Log.h"
#include "game/shop/GiftLayer.h"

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

namespace follow_up {
engine::Node* createLuckyWheel(bool free) {
    return LuckyWheelStandIn::create(free);
}
engine::Node* createOffer(OfferType kind) {
    return GiftLayer::create(kind);
}
}  // namespace follow_up
