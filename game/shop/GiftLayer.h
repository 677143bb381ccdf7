#pragma once
// The offer dialog: one layout and one bundle per offer kind. Confirming adds
// the bundle (flying into the world map when it shows) and runs onSuccess;
// closing runs onClose. Exactly one of the two ever runs.
#include <functional>
#include <utility>
#include <vector>

#include "game/data/OfferType.h"
#include "game/data/TTItem.h"
#include "game/ui/MyBaseLayer.h"

class GiftLayer : public MyBaseLayer {
public:
    using Continuation = std::function<void()>;
    using Bundle = std::vector<std::pair<TTItem, int>>;
    // The box the gift offers shake before it opens.
    static constexpr const char* kClosedBoxPicture = "res/GiftLayer/giveBoxClose.png";

    // The dialog, already presented; null for a kind without a layout. The caller adds it.
    static GiftLayer* create(OfferType kind, Continuation onSuccess = {}, Continuation onClose = {});
    // The layout of a kind; null for a value the game never opens.
    static const char* layoutOf(OfferType kind);
    // What confirming adds, in the order it is added.
    static const Bundle& bundleOf(OfferType kind);

    // Runs onClose and removes the dialog; nothing once the dialog has closed.
    void close() override;
    // Confirm: grants this dialog's own bundle once, then onSuccess and removal.
    void sureCallback();

    OfferType kind = OfferType::GIFT_BIG;
    Continuation onSuccess;
    Continuation onClose;
    bool open = false;
    // Where the prize pictures sit in the layout (they fly there from the box).
    std::vector<engine::Vec2> propTargets;

private:
    bool initWithKind(OfferType kind, Continuation success, Continuation closeStep);
    void hookButtons();
    void playBoxAnimation();
};
