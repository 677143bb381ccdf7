/*
 * Builds the two follow-up dialogs as plain engine nodes, so callers need neither dialog class.
 */
#include "game/level/FollowUpDialogs.h"

#include "game/shop/GiftLayer.h"
#include "game/world/TurnTableLayer.h"

namespace follow_up {
engine::Node* createLuckyWheel(bool free) {
    return TurnTableLayer::create(free);
}
engine::Node* createOffer(OfferType kind) {
    return GiftLayer::create(kind);
}
}  // namespace follow_up
