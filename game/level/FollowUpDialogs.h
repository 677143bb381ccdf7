#pragma once
// The dialogs the follow-up after a level opens: the lucky wheel and an offer.
#include "engine/scene/Node.h"
#include "game/data/OfferType.h"

namespace follow_up {
// The lucky wheel, free or not.
engine::Node* createLuckyWheel(bool free);
// An offer dialog with no continuations.
engine::Node* createOffer(OfferType kind);
}  // namespace follow_up
