#pragma once
// The dialogs the follow-up after a level opens. Until the lucky wheel and
// the offer dialogs are built, stand-ins take their place: dimmed dialogs
// named "TurnTableLayer" and "GiftLayer" (so the back-key handlers find them)
// that log that they stand in and hold what the real dialog was asked to show.
#include "game/data/OfferType.h"
#include "game/ui/MyBaseLayer.h"

// Stand-in for the lucky wheel (TurnTableLayer).
class LuckyWheelStandIn : public MyBaseLayer {
public:
    static LuckyWheelStandIn* create(bool free);
    bool isFree() const { return _free; }

private:
    bool initWithFree(bool free);
    bool _free = false;
};

// Stand-in for an offer dialog (GiftLayer).
class OfferStandIn : public MyBaseLayer {
public:
    static OfferStandIn* create(OfferType kind);
    OfferType getKind() const { return _kind; }

private:
    bool initWithKind(OfferType kind);
    OfferType _kind = OfferType::GIFT_BIG;
};

namespace follow_up {
// The lucky wheel, free or not.
engine::Node* createLuckyWheel(bool free);
// An offer dialog with no continuations.
engine::Node* createOffer(OfferType kind);
}  // namespace follow_up
