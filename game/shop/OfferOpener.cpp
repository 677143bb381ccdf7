/*
 * Routes offer requests to a stored replacement or, when that is empty, to GiftLayer. The
 * replacement stays in force until the next setOpener call, so whoever sets one must clear it.
 */
#include "game/shop/OfferOpener.h"

#include "game/shop/GiftLayer.h"

namespace offer_opener {

namespace {
Opener& replacement() {
    static Opener current;
    return current;
}
}  // namespace

engine::Node* open(OfferType kind, Continuation granted, Continuation closed) {
    if (replacement()) return replacement()(kind, std::move(granted), std::move(closed));
    return GiftLayer::create(kind, std::move(granted), std::move(closed));
}

void setOpener(Opener opener) {
    replacement() = std::move(opener);
}

}  // namespace offer_opener
