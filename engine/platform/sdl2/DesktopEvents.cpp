/*
 * Sorts SDL events into touches, key presses, list scrolling and application lifecycle calls.
 * Pointer positions are turned into design points by the view before TouchInput or a scroll view
 * gets them. The _fingers map ties SDL's finger ids to the engine's from press to release, and
 * cancelTouches() empties it together with TouchInput. A request to quit just sets a flag, which
 * the owner of the event loop reads through quitRequested().
 */
#include "engine/platform/sdl2/DesktopEvents.h"

#include "engine/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl2/SdlView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
// The mouse finger; touch-screen fingers count from 1.
constexpr int kMouseFinger = 0;
// Design units one notch of the wheel scrolls a list.
constexpr float kWheelStep = 80;
}  // namespace

Vec2 DesktopEvents::design(float windowX, float windowY) const {
    return _view.windowToDesign(Vec2(windowX, windowY));
}

void DesktopEvents::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            onKey(e.key);
            break;
        // Without the check on the mouse id, one tap would begin two touches: one as the mouse
        // finger and one from SDL_FINGERDOWN.
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also report as a mouse; their fingers come below.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                _view.showsDesignArea(Vec2(e.button.x, e.button.y)))
                _touches.began(kMouseFinger, design(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // The button mask leaves out plain hovering, which is no drag.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                _touches.moved(kMouseFinger, design(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                _touches.ended(kMouseFinger, design(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            onFinger(e.tfinger);
            break;
        case SDL_MOUSEWHEEL:
            onWheel(e.wheel);
            break;
        default:
            break;
    }
}

void DesktopEvents::onWheel(const SDL_MouseWheelEvent& e) {
    int x = 0, y = 0;
    // The scroll needs a place as well as an amount, so the pointer position is asked for
    // separately.
    SDL_GetMouseState(&x, &y);
    if (!_view.showsDesignArea(Vec2(float(x), float(y)))) return;
    // SDL negates y when the system flips the wheel; this undoes it, so the physical direction
    // decides. One notch towards the user is y = -1, or 1 when flipped; both give -1 here and
    // scroll by 80.
    float notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.y) : float(e.y);
    // Turning the wheel towards you brings up what lies below.
    ui::scrollViewAt(Director::getInstance()->getRunningScene(), design(float(x), float(y)),
                     -notches * kWheelStep);
}

void DesktopEvents::onFinger(const SDL_TouchFingerEvent& e) {
    Size frame = _view.getFrameSize();
    // SDL reports fingers as fractions of the window: x = 0.5 in a frame 450 wide is pixel 225.
    Vec2 window(e.x * frame.width, e.y * frame.height);
    Vec2 p = _view.windowToDesign(window);
    if (e.type == SDL_FINGERDOWN) {
        if (!_view.showsDesignArea(window)) return;
        // Each new touch takes a fresh number, even when SDL reuses its own finger id. Counting
        // starts at 1, so no finger meets the mouse's 0.
        int id = _nextFingerId++;
        _fingers[e.fingerId] = id;
        _touches.began(id, p);
        return;
    }
    auto it = _fingers.find(e.fingerId);
    // The finger went down on a bar or was cancelled while held, so the rest of its movement is
    // ignored.
    if (it == _fingers.end()) return;
    if (e.type == SDL_FINGERMOTION) {
        _touches.moved(it->second, p);
    } else {
        _touches.ended(it->second, p);
        _fingers.erase(it);
    }
}

void DesktopEvents::onKey(const SDL_KeyboardEvent& e) {
    // A held key sends repeated SDL_KEYDOWN events; one press must dispatch once.
    if (e.repeat) return;
    KeyCode code = KeyCode::KEY_NONE;
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            code = KeyCode::KEY_BACK;
            break;
        case SDLK_BACKSPACE:
            code = KeyCode::KEY_BACKSPACE;
            break;
        case SDLK_RETURN:
            code = KeyCode::KEY_ENTER;
            break;
        case SDLK_SPACE:
            code = KeyCode::KEY_SPACE;
            break;
        default:
            // Leaves before the dispatch, so KEY_NONE is never sent.
            return;
    }
    Director::getInstance()->getEventDispatcher()->dispatchKey(code, e.type == SDL_KEYDOWN);
}

void DesktopEvents::onWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _view.updateViewport();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Another window on top: the game still shows and goes on; only a held button
            // would never hear its release.
            cancelTouches();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Held touches are cancelled before the application is told it goes to the background,
            // as their releases may never arrive.
            cancelTouches();
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        // Several of these can follow one another when a window comes back. The _background flag
        // lets just the first through, and a focus gained after a mere focus loss does nothing.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // A running loop paints the next frame anyway; a stopped one paints what it last showed.
            if (!Director::getInstance()->isAnimating()) Director::getInstance()->redraw();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            break;
        default:
            break;
    }
}

// Both must be emptied together: a finger still on the glass then finds no entry in onFinger(),
// and its later motion and release are dropped.
void DesktopEvents::cancelTouches() {
    _touches.cancelAll();
    _fingers.clear();
}

// Minimised and hidden may both arrive for one action; the flag keeps it to one call. With the
// lifecycle disabled, neither the flag nor the application changes.
void DesktopEvents::enterBackground() {
    if (!_lifecycle || _background) return;
    _background = true;
    _app.applicationDidEnterBackground();
}

// Runs only after a matching enterBackground(), so the application sees the two calls in strict
// alternation.
void DesktopEvents::enterForeground() {
    if (!_lifecycle || !_background) return;
    _background = false;
    _app.applicationWillEnterForeground();
}

}  // namespace engine
