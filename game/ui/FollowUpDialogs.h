#pragma once
// The dialogs the follow-up after a level opens: the lucky wheel, and an
// offer. Until the offer dialogs are built, a stand-in takes their place: a
// dimmed dialog named "GiftLayer" (so the back-key handlers find it) that logs
// that it stands in and holds what the real dialog was asked to show.
#include "game/data/OfferType.h"
#include "game/ui/MyBaseLayer.h"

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
