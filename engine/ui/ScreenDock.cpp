#include "engine/ui/ScreenDock.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/base/AppConfig.h"
#include "engine/platform/View.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

ScreenRoom screenRoom() {
    View* view = Director::getInstance()->getOpenGLView();
    if (!view) return {};
    ScreenRoom room;
    room.extra = std::max(0.0f, view->getDesignResolutionSize().height - appConfig().designSize.height);
    SafeInsets safe = view->getSafeInsetsInDesign();
    // The insets take from the extra height; a screen too short for both shares it out.
    float wanted = safe.top + safe.bottom;
    float share = wanted > room.extra && wanted > 0 ? room.extra / wanted : 1.0f;
    room.top = safe.top * share;
    room.bottom = safe.bottom * share;
    return room;
}

float dockShift(Dock dock, const ScreenRoom& room) {
    switch (dock) {
        case Dock::TOP:
            return room.extra - room.top;
        case Dock::CENTRE:
            return (room.extra - room.top + room.bottom) / 2;
        case Dock::FILL:
            return room.extra / 2;
        case Dock::BOTTOM:
            break;
    }
    return room.bottom;
}

void applyDock(Widget* widget, const ScreenRoom& room) {
    if (!widget || room.extra <= 0) return;
    Dock dock = widget->getDock();
    if (dock == Dock::FILL && dynamic_cast<Layout*>(widget)) {
        Size size = widget->getContentSize();
        widget->setContentSize(Size(size.width, size.height + room.extra));
        // Its own anchor point stays where it was within the grown panel.
        widget->setDockOffset(Vec2(0, widget->getAnchorPoint().y * room.extra));
        // A scroll view shows more of its content; the content itself is not the screen's.
        if (dynamic_cast<ScrollView*>(widget)) return;
        for (Node* child : widget->getChildren())
            applyDock(dynamic_cast<Widget*>(child), room);
        return;
    }
    if (dock == Dock::FILL) {
        float height = widget->getContentSize().height * widget->getScaleY();
        if (height > 0) {
            float grow = (height + room.extra) / height;
            widget->setScale(widget->getScaleX() * grow, widget->getScaleY() * grow);
        }
    }
    widget->setDockOffset(Vec2(0, dockShift(dock, room)));
}

}  // namespace engine::ui
