#pragma once
// The dialogs the follow-up after a level opens: the offer dialog, and until
// the lucky wheel is built, a stand-in for it: a dimmed dialog named
// "TurnTableLayer" (so the back-key handlers find it) that logs that it stands
// in and holds what the real wheel was asked to show.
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

namespace follow_up {
// The lucky wheel, free or not.
engine::Node* createLuckyWheel(bool free);
// An offer dialog with no continuations.
engine::Node* createOffer(OfferType kind);
}  // namespace follow_up
