/*
 * Browser callbacks registered by install() carry the WebEvents object as user data, unpack each
 * html5.h event and pass it to a method of that object. The methods turn page positions into
 * design coordinates and feed the shared touch tracker, the key dispatcher, the running scene's
 * lists or the application. Mouse and touch screen use the same tracker under separate finger
 * numbers, and moves and ends pass only for a press that was accepted at its start. Hiding the
 * page cancels all open presses.
 */
#include "engine/platform/web/WebEvents.h"

#include <emscripten/html5.h>

#include <cstring>

#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/web/WebView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
// The mouse finger; touch-screen fingers count from 1.
constexpr int kMouseFinger = 0;

// Design units one line or one page of the wheel scrolls a list.
constexpr float kWheelLine = 40, kWheelPage = 400;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* events = static_cast<WebEvents*>(self);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) events->gesture();
    // `buttons` is the set still held after the event, with bit 0 for the left one. Releasing the
    // right button during a left drag gives 1, so the left still counts as held; releasing the
    // left alone gives 0.
    events->mouse(type, float(e->targetX), float(e->targetY), (e->buttons & 1) != 0);
    return EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* self) {
    auto* events = static_cast<WebEvents*>(self);
    // Pixel deltas pass unscaled; the other two modes count lines or pages, so 3 lines become 3 *
    // 40 = 120.
    float amount = float(e->deltaY);
    if (e->deltaMode == DOM_DELTA_LINE) amount *= kWheelLine;
    if (e->deltaMode == DOM_DELTA_PAGE) amount *= kWheelPage;
    events->wheel(float(e->mouse.targetX), float(e->mouse.targetY), amount);
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    // A touch's end is what lets a page start its sound (its start is not).
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) static_cast<WebEvents*>(self)->gesture();
    // The list also holds fingers that did not change. Without the isChanged test, lifting one
    // finger would end the others too, since `type` applies to the whole event.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged)
            static_cast<WebEvents*>(self)->finger(type, t.identifier, float(t.targetX), float(t.targetY));
    }
    // Taken, so the browser makes no mouse events (or scrolling) out of the touch.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) static_cast<WebEvents*>(self)->gesture();
    static_cast<WebEvents*>(self)->key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    // Not taken, so the browser's own handling of the key still goes ahead.
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebEvents*>(self)->visibility(e->hidden);
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebEvents*>(self)->resized();
    return EM_FALSE;
}
}  // namespace

void WebEvents::install() {
    // The callbacks keep a raw `this`, so the object must stay at its address until its destructor
    // removes them.
    const char* canvas = _view.canvas().c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    // Moves and releases outside the canvas still belong to a drag that started on it. Window
    // events give page coordinates, which are the canvas's: the page pins it to the top left.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_wheel_callback(canvas, this, EM_TRUE, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
}

WebEvents::~WebEvents() {
    // Removes every html5.h listener of the module, including those registered elsewhere.
    emscripten_html5_remove_all_event_listeners();
}

void WebEvents::mouse(int type, float x, float y, bool leftHeld) {
    Vec2 window(x, y);
    Vec2 p = _view.windowToDesign(window);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // A refused press leaves _mouseDown false, so its later moves and release are ignored as
        // well. The _mouseDown test keeps a second button from beginning finger 0 twice.
        if (!leftHeld || _mouseDown || !_view.showsDesignArea(window)) return;
        _mouseDown = true;
        _touches.began(kMouseFinger, p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (_mouseDown) _touches.moved(kMouseFinger, p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && _mouseDown && !leftHeld) {
        _mouseDown = false;
        _touches.ended(kMouseFinger, p);
    }
}

void WebEvents::finger(int type, long identifier, float x, float y) {
    Vec2 window(x, y);
    Vec2 p = _view.windowToDesign(window);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (!_view.showsDesignArea(window)) return;
        // The browser may reuse an identifier after a touch ends, so each touch gets a fresh
        // number. Identifier 0 first becomes 1, which keeps it apart from the mouse.
        int id = _nextFingerId++;
        _fingers[identifier] = id;
        _touches.began(id, p);
        return;
    }
    auto it = _fingers.find(identifier);
    // No entry means the touch began on a bar or was cancelled when the page was hidden.
    if (it == _fingers.end()) return;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        _touches.moved(it->second, p);
        return;
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND)
        _touches.ended(it->second, p);
    else
        _touches.cancelled(it->second, p);
    _fingers.erase(it);
}

void WebEvents::key(const char* code, bool down, bool repeat) {
    // A held key thus gives one down and one up, however often the browser repeats it.
    if (repeat) return;
    KeyCode k = KeyCode::KEY_NONE;
    if (std::strcmp(code, "Escape") == 0)
        k = KeyCode::KEY_BACK;
    else if (std::strcmp(code, "Backspace") == 0)
        k = KeyCode::KEY_BACKSPACE;
    else if (std::strcmp(code, "Enter") == 0)
        k = KeyCode::KEY_ENTER;
    else if (std::strcmp(code, "Space") == 0)
        k = KeyCode::KEY_SPACE;
    else
        return;
    Director::getInstance()->getEventDispatcher()->dispatchKey(k, down);
}

void WebEvents::visibility(bool hidden) {
    // Acts on changes only, so pause and resume stay paired; a first report of "visible" does
    // nothing.
    if (hidden == _background) return;
    _background = hidden;
    if (hidden) {
        // Touches are cancelled before the application hears of the background. With the records
        // cleared too, a late move or release finds no press to continue.
        _touches.cancelAll();
        _fingers.clear();
        _mouseDown = false;
        audioEngine().pauseAll();
        _app.applicationDidEnterBackground();
    } else {
        audioEngine().resumeAll();
        _app.applicationWillEnterForeground();
    }
}

void WebEvents::wheel(float x, float y, float amount) {
    Vec2 window(x, y);
    if (!_view.showsDesignArea(window)) return;
    Vec2 design = _view.windowToDesign(window);
    // The wheel's pixels are CSS pixels: the same distance on the design area.
    float perPixel = _view.getDesignResolutionSize().width / _view.getViewportRect().size.width;
    // With a 640-unit design on a 320-pixel viewport, perPixel is 2 and a delta of 100 scrolls 200
    // units.
    ui::scrollViewAt(Director::getInstance()->getRunningScene(), design, amount * perPixel);
}

void WebEvents::gesture() {
    if (!_firstGesture) return;
    // Emptied before the call, so the function runs once even if it leads back here; a moved-from
    // std::function has no guaranteed state, hence the explicit null.
    auto once = std::move(_firstGesture);
    _firstGesture = nullptr;
    once();
}

void WebEvents::resized() {
    _view.updateViewport();
}

}  // namespace engine
