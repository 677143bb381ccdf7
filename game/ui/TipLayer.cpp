/*
 * Shows a message over a dimmer and works with whatever part of its layout is there. The sure
 * button and the timed close both end in finish() with onSure, while the close button goes through
 * dismiss() to onClose. If neither button nor a time offers a way out, the dimmer itself closes
 * the dialog, so a missing layout does not fail the creation.
 */
#include "game/ui/TipLayer.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Find.h"
#include "engine/ui/Text.h"
#include "game/ui/TTHelper.h"

TipLayer* TipLayer::create(const std::string& text, Continuation onSure, Continuation onClose,
                           float autoCloseSeconds) {
    auto* layer = new TipLayer();
    return engine::autoreleased(
        layer, layer->initWithText(text, std::move(onSure), std::move(onClose), autoCloseSeconds));
}

bool TipLayer::initWithText(const std::string& message, Continuation sureStep, Continuation closeStep,
                            float autoCloseSeconds) {
    if (!MyBaseLayer::init()) return false;
    setName("TipLayer");
    rootLayout = engine::LayoutLoader::createNode(kLayout);
    if (rootLayout) {
        addChild(rootLayout);
        playDialogOpening(rootLayout);
        text = engine::ui::find<engine::ui::Text>(rootLayout, "text");
        sure = engine::ui::find<engine::ui::Button>(rootLayout, "sure");
        closeButton = engine::ui::find<engine::ui::Button>(rootLayout, "close");
    }
    // Without its buttons the dimmer would hold every touch for good: a touch anywhere closes it.
    bool noWayOut = !sure && !closeButton && autoCloseSeconds == kNoAutoClose;
    // A timed close counts as a way out: with no buttons but a time set, the second log line
    // applies and touches outside do nothing.
    if (noWayOut)
        engine::log("tip: \"%s\" has no \"sure\" or \"close\"; a touch anywhere closes the message", kLayout);
    else if (!text || !sure || !closeButton)
        engine::log("tip: \"%s\" lacks \"text\", \"sure\" or \"close\"; showing what there is", kLayout);
    if (text) {
        // Messages of any length and line count come here: each line centred under the title.
        text->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        text->setString(message);
    }
    onSure = std::move(sureStep);
    onClose = std::move(closeStep);

    auto onEnded = [this](engine::ui::Button* button, bool isSure) {
        button->addTouchEventListener([this, isSure](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::ENDED) return;
            if (isSure) {
                TTHelper::getInstance()->playButtonSound();
                // Passes the member itself, not a copy; finish() keeps the layer, and so the
                // function, alive during the call.
                finish(onSure);
            } else {
                dismiss();
            }
        });
    };
    if (sure) onEnded(sure, true);
    if (closeButton) onEnded(closeButton, false);

    if (autoCloseSeconds != kNoAutoClose) {
        // The fade doubles as the timer: the message grows fainter over the whole time, and its
        // end counts as "sure", without the button sound. The cascade that carries the fade to the
        // children is switched on by setSwallowLayer below.
        runAction(engine::Sequence::create(engine::FadeTo::create(autoCloseSeconds, 0),
                                           engine::CallFunc::create([this] { finish(onSure); })));
    }
    // The close action is a call to dismiss(), so the touch that closes a dialog without buttons
    // still runs onClose. Without that action the dimmer would remove the dialog and run no step.
    setSwallowLayer(true, noWayOut, noWayOut ? engine::CallFunc::create([this] { dismiss(); }) : nullptr);
    return true;
}

void TipLayer::finish(const Continuation& step) {
    // The continuation may itself close what holds the dialog: keep it alive until done.
    engine::RefPtr<TipLayer> keep(this);
    // Runs before the removal, so the dialog is still in place while the step works, unless the
    // step removes it.
    if (step) step();
    removeFromParent();
}

void TipLayer::dismiss() {
    TTHelper::getInstance()->playButtonSound();
    finish(onClose);
}

void TipLayer::setTextScale(float scale) {
    // The text is missing when the layout did not load or lacks it; the scale is then ignored.
    if (text) text->setScale(scale);
}
