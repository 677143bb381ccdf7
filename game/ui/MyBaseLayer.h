#pragma once
// Base of every dialog: a full-screen dimmer behind the content that swallows
// touches, an optional close on a touch outside the dialog, the shared
// opening animation and the follow-up after a level (lucky wheel or big offer).
#include <functional>

#include "engine/action/Action.h"
#include "engine/scene/Scene.h"
#include "game/data/OfferType.h"

class MyBaseLayer : public engine::Layer {
public:
    // Every derived dialog calls this first.
    bool init() override;

    // Adds the dimmer once (a second call changes nothing). closeAction, when
    // given, plays before an outside-touch close (typically a fade-out).
    void setSwallowLayer(bool dim, bool closeOnOutsideTouch, engine::FiniteTimeAction* closeAction = nullptr);

    // After delay seconds: the lucky wheel after levels 1, 2 and multiples of 5
    // (free once, after level 1), the big offer after level 12. While it is open the
    // dialog's own layout is hidden, so one dialog shows at a time; it shows again when
    // the follow-up goes.
    void showTurnLayer(int level, float delay);
    // The follow-up's dialogs live above this folder (the wheel in world/, the offer in shop/):
    // game_hooks::install sets them (level/FollowUpDialogs); without them nothing follows.
    struct FollowUps {
        std::function<engine::Node*(bool free)> luckyWheel;
        std::function<engine::Node*(OfferType kind)> offer;
    };
    static void setFollowUps(FollowUps dialogs);
    // An exit was chosen: a follow-up that has not opened yet never does, and the free
    // turn it would have used stays for the next result.
    void cancelFollowUp();
    // The wheel or offer opened by showTurnLayer while it is open; null before and after.
    engine::Node* followUp() const { return _followUp.get(); }

    void removeChild(engine::Node* child, bool cleanup = true) override;

    // The back key's close. By default the button sound and the dialog goes; a dialog
    // with a close continuation runs it.
    virtual void close();

    // Loads `file` as rootLayout and adds it; when it does not load, logs
    // "who: "file" did not load; instead" and returns false.
    bool loadRootLayout(const char* file, const char* who, const char* instead);

    // The shared opening: from scale 0 to 1 in 1 s, elastic, centred on screen.
    static void playDialogOpening(engine::Node* root);

    // The dialog's layout; null until the derived dialog loads it.
    engine::Node* rootLayout = nullptr;
    engine::LayerColor* dimmer = nullptr;
    // Set by the first touch that ends on the dimmer.
    bool closing = false;

private:
    void onDimmerTouchEnded(bool closeOnOutsideTouch);
    void openFollowUp(int level);
    engine::RefPtr<engine::FiniteTimeAction> _closeAction;
    engine::WeakPtr<engine::Node> _followUp;
};
