#pragma once
// Wiring shared by the dialogs: a widget found by name acts when a touch ends on it.
#include <functional>
#include <string>

#include "engine/ui/Find.h"
#include "engine/ui/Widget.h"

namespace dialog_buttons {
using Action = std::function<void(engine::ui::Widget* sender)>;

// Runs action on each ended touch of the widget (a dimmed one hears none) and
// makes it touchable. A null widget is skipped.
inline void onEnded(engine::ui::Widget* widget, Action action) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        [widget, action = std::move(action)](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::ENDED) action(widget);
        });
}

// The same for the widget named `name` anywhere under root; returns it (null when missing).
inline engine::ui::Widget* onEnded(engine::Node* root, const std::string& name, Action action) {
    engine::ui::Widget* widget = engine::ui::find(root, name);
    onEnded(widget, std::move(action));
    return widget;
}
}  // namespace dialog_buttons
