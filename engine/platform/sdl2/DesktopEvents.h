#pragma once
// Turns SDL events into the engine's: the mouse is one finger, touch screens
// give their fingers, Escape and Backspace are the back key, minimising or
// hiding the window sends the application to the background (losing the focus
// does not: the window still shows), and a window exposed while the frame loop
// is stopped is painted again. A touch that starts
// on a letterbox bar is dropped whole; one that starts on the game and drags
// onto a bar goes on, outside the design area, so the drag still ends.
#include <SDL.h>

#include <map>

#include "engine/event/TouchInput.h"

namespace engine {

class ApplicationDelegate;
class SdlView;

class DesktopEvents {
public:
    DesktopEvents(ApplicationDelegate& app, SdlView& view) : _app(app), _view(view) {}
    // Background/foreground changes are ignored (screenshot runs must not pause).
    void setLifecycleEnabled(bool on) { _lifecycle = on; }
    void handle(const SDL_Event& e);
    bool inBackground() const { return _background; }
    bool quitRequested() const { return _quit; }

private:
    void onWindowEvent(const SDL_WindowEvent& e);
    void onKey(const SDL_KeyboardEvent& e);
    void onFinger(const SDL_TouchFingerEvent& e);
    void cancelTouches();
    // The wheel scrolls the list under the mouse.
    void onWheel(const SDL_MouseWheelEvent& e);
    void enterBackground();
    void enterForeground();
    Vec2 design(float windowX, float windowY) const;

    ApplicationDelegate& _app;
    SdlView& _view;
    TouchInput _touches;
    std::map<SDL_FingerID, int> _fingers;
    int _nextFingerId = 1;
    bool _lifecycle = true;
    bool _background = false;
    bool _quit = false;
};

}  // namespace engine
