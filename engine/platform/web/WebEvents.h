#pragma once
// Turns the page's events into the engine's: the mouse is one finger, touch
// screens give their fingers, Escape and Backspace are the back key, a hidden
// page sends the application to the background and pauses the sound. A touch
// that starts on a letterbox bar is dropped whole, as on the desktop. The wheel
// scrolls the list under the mouse.
#include <functional>
#include <map>

#include "engine/event/TouchInput.h"

namespace engine {

class ApplicationDelegate;
class WebView;

class WebEvents {
public:
    // `firstGesture` runs inside the page's handler of the first touch end, click or key
    // (the moment a browser lets a page start its sound).
    WebEvents(ApplicationDelegate& app, WebView& view, std::function<void()> firstGesture)
        : _app(app), _view(view), _firstGesture(std::move(firstGesture)) {}
    ~WebEvents();
    // Registers the page callbacks; they run between frames.
    void install();

    void mouse(int type, float x, float y, bool leftHeld);
    // One changed finger of a touch event; `type` is the html5.h event type.
    void finger(int type, long identifier, float x, float y);
    void key(const char* code, bool down, bool repeat);
    void visibility(bool hidden);
    // `amount` in design units; positive brings up what lies below.
    void wheel(float x, float y, float amount);
    void gesture();
    void resized();

private:
    ApplicationDelegate& _app;
    WebView& _view;
    std::function<void()> _firstGesture;
    TouchInput _touches;
    std::map<long, int> _fingers;
    int _nextFingerId = 1;
    bool _mouseDown = false;
    bool _background = false;
};

}  // namespace engine
