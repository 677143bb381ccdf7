/*
 * Creates the two kinds of follow-up dialog and hands them out as plain nodes, so the caller needs
 * neither class.
 */
#include "game/ui/FollowUpDialogs.h"

#include "engine/base/Log.h"
#include "game/world/TurnTableLayer.h"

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
    return TurnTableLayer::create(free);
}
engine::Node* createOffer(OfferType kind) {
    return OfferStandIn::create(kind);
}
}  // namespace follow_up
