/*
 * Makes a window, a GL context and a renderer as one set and keeps the renderer's viewport in step
 * with the window. create() tries open() with OpenGL ES first and desktop GL second; open() either
 * fills in all three or takes down what it made. Sizes come in two units, window points and
 * drawable pixels, and updateViewport() passes the ratio between them to the renderer.
 */
#include "engine/platform/sdl2/SdlView.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/Director.h"
#include "engine/base/AppConfig.h"
#include "engine/base/Log.h"

namespace engine {

// The unit is the smaller of what three quarters of the height and nine tenths of the width allow.
// A screen of 800 x 2000 allows 93 by height and 80 by width, so the window is 720 x 1280. The
// lower limit of 1 keeps the size above zero.
void defaultWindowSize(int screenWidth, int screenHeight, int& width, int& height) {
    // Whole multiples of 16 keep the 9:16 ratio exact.
    int unit = std::max(1, std::min(screenHeight * 3 / 4 / 16, screenWidth * 9 / 10 / 9));
    width = unit * 9;
    height = unit * 16;
}

std::unique_ptr<SdlView> SdlView::create(const std::string& title, const GLContextAttrs& attrs, int width,
                                         int height) {
    std::unique_ptr<SdlView> view(new SdlView());
    // <envPrefix>_GL=desktop skips the ES context.
    const char* force = std::getenv((appConfig().envPrefix + "_GL").c_str());
    bool desktopOnly = force && std::strcmp(force, "desktop") == 0;
    // A failed open() leaves the view empty, so the same object can be used for the second try.
    if (!desktopOnly && view->open(title, attrs, width, height, true)) return view;
    if (!desktopOnly)
        log("sdl: no OpenGL ES 2.0 context (%s); falling back to desktop OpenGL 2.1", SDL_GetError());
    if (view->open(title, attrs, width, height, false)) return view;
    log("sdl: no usable OpenGL context: %s", SDL_GetError());
    return nullptr;
}

bool SdlView::open(const std::string& title, const GLContextAttrs& attrs, int width, int height, bool es) {
    // Clears what an earlier attempt set. The attributes must be in place before SDL_CreateWindow,
    // which chooses the pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!_window) return false;
    _context = SDL_GL_CreateContext(_window);
    auto renderer = std::make_unique<GLRenderer>();
    // The order matters: the renderer's init() needs a context that is already current.
    if (!_context || SDL_GL_MakeCurrent(_window, _context) != 0 || !renderer->init()) {
        // Undone in reverse order, with the renderer going while its context still exists. The
        // null members keep the destructor from freeing them twice.
        renderer.reset();
        if (_context) SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        _context = nullptr;
        _window = nullptr;
        return false;
    }
    // Must be stored before updateViewport() below, which uses _renderer.
    _renderer = std::move(renderer);
    _title = title;
    // A driver may refuse vsync; that is recorded, not treated as a failure.
    _vsync = SDL_GL_SetSwapInterval(1) == 0;
    int stencil = 0;
    // The sizes set earlier are requests, so the number actually granted is read back.
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < 8) log("sdl: only %d stencil bits; clipping may not work", stencil);
    log("sdl: %s context, %dx%d window, vsync %s", es ? "OpenGL ES 2.0" : "desktop OpenGL", width, height,
        _vsync ? "on" : "off");
    updateViewport();
    return true;
}

SdlView::~SdlView() {
    // The Director may still point at this renderer; it is cleared only if no other has taken its
    // place.
    if (Director::getInstance()->getRenderer() == _renderer.get())
        Director::getInstance()->setRenderer(nullptr);
    // GL objects are freed through their context, so the renderer goes first, then the context,
    // then the window.
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

Size SdlView::getFrameSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlView::setFrameSize(const Size& s) {
    SDL_SetWindowSize(_window, static_cast<int>(s.width), static_cast<int>(s.height));
    updateViewport();
}

void SdlView::setTitle(const std::string& title) {
    _title = title;
    SDL_SetWindowTitle(_window, title.c_str());
}

void SdlView::updateViewport() {
    int pw = 0, ph = 0;
    // A 450 x 800 window with a 900 x 1600 drawable gives a factor of 2 on both axes. A zero frame
    // side uses 1 instead of dividing by zero.
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    Size frame = getFrameSize();
    // Window points and drawable pixels differ on high-density screens.
    float kx = frame.width > 0 ? pw / frame.width : 1, ky = frame.height > 0 ? ph / frame.height : 1;
    _renderer->setFramebufferSize(pw, ph);
    _renderer->setViewport(getViewportRect(), kx, ky);
}

void SdlView::swapBuffers() {
    // The hook must run first, because the back buffer's contents are undefined after the swap.
    if (_beforeSwap) _beforeSwap();
    SDL_GL_SwapWindow(_window);
}

void SdlView::end() {
    // Stops the Director; the window itself stays until the view is destroyed.
    Director::getInstance()->end();
}

}  // namespace engine
