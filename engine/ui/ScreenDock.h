#pragma once
// Where a layout's widgets go on a screen taller than the design size the layouts are drawn
// for (AppConfig::designSize): each widget may dock to the bottom (where it is drawn; the default), the top
// or the centre of the screen, or fill it (a panel grows, a picture grows evenly until it covers the height).
// Top and bottom keep clear of the notch and the home indicator. Docking applies to the children of the
// screen and of a filling panel; deeper widgets move with their parent.
#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

enum class Dock { BOTTOM, TOP, CENTRE, FILL };

// The screen a layout is placed on, in design units.
struct ScreenRoom {
    float extra = 0;   // the design height beyond the one layouts are drawn for
    float top = 0;     // the notch's share of it
    float bottom = 0;  // the home indicator's
};

// The running view's room (none without a view, or on a 9:16 screen without insets).
ScreenRoom screenRoom();
// How far a widget docked so moves up (FILL: how far its centre moves).
float dockShift(Dock dock, const ScreenRoom& room);
// The same on the running view: where code places things beside a docked layout.
inline float screenShift(Dock dock) {
    return dockShift(dock, screenRoom());
}
// Moves and grows `widget` and its docked descendants for the room; the widget itself
// docks within `room` (the screen for a layout's root).
void applyDock(Widget* widget, const ScreenRoom& room);

}  // namespace engine::ui
