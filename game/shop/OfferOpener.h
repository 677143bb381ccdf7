#pragma once
// The one way an offer opens: the item flows, the world map and the level start
// dialog all build their offer here, so a test replaces every offer with one double.
#include <functional>

#include "engine/scene/Node.h"
#include "game/data/OfferType.h"

namespace offer_opener {
using Continuation = std::function<void()>;
// Builds an offer dialog: `granted` runs once the offer was bought (after its grant),
// `closed` when it was declined.
using Opener = std::function<engine::Node*(OfferType kind, Continuation granted, Continuation closed)>;

// The offer dialog of `kind`, not yet added (the caller places it); null without its layout.
engine::Node* open(OfferType kind, Continuation granted = {}, Continuation closed = {});
// Replaces the opener (tests); an empty function brings the offer dialog back.
void setOpener(Opener opener);
}  // namespace offer_opener
