/*
 * Sets up a WebGL context and renderer on a canvas and keeps the drawing buffer and viewport in
 * step with the canvas's CSS size. create() hands out a view only once both work. After that
 * updateViewport() does the fitting, and it can be called every frame because it resizes the
 * canvas only on a change.
 */
#include "engine/platform/web/WebView.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Drawing more than twice the CSS pixels costs frames (a ratio-3 phone filled 2.25 times the
// pixels of ratio 2 and fell to about 30 a second) and shows no sharper on a phone's screen.
constexpr double kMaxPixelRatio = 2;

// What the page's CSS knows of the notch and the home indicator, in CSS pixels.
SafeInsets pageSafeInsets() {
    // env() values can be read only through CSS, so a hidden element takes them as padding and its
    // computed style is read back. The shift turns a byte address into an index of 4-byte floats
    // (1024 becomes 256), and `|| 0` covers a value that does not parse.
    SafeInsets safe;
    // Both sides in one look, written straight into `safe`.
    EM_ASM(
        {
            var probe = document.createElement('div');
            probe.style.cssText = 'position:fixed;visibility:hidden;padding-top:env(safe-area-inset-top);' +
                                  'padding-bottom:env(safe-area-inset-bottom)';
            document.body.appendChild(probe);
            var style = getComputedStyle(probe);
            HEAPF32[$0 >> 2] = parseFloat(style.paddingTop) || 0;
            HEAPF32[$1 >> 2] = parseFloat(style.paddingBottom) || 0;
            probe.remove();
        },
        &safe.top, &safe.bottom);
    return safe;
}
}  // namespace

std::unique_ptr<WebView> WebView::create(const std::string& canvasSelector, const GLContextAttrs& attrs) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    // WebGL takes these as on or off, so a requested bit count shrinks to whether it is above
    // zero.
    a.alpha = attrs.alpha > 0;
    a.depth = attrs.depth > 0;
    a.stencil = attrs.stencil > 0;
    a.antialias = false;
    a.premultipliedAlpha = true;
    a.majorVersion = 1;
    a.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector.c_str(), &a);
    if (context <= 0) {
        log("web: no WebGL context on \"%s\" (error %d)", canvasSelector.c_str(), int(context));
        return nullptr;
    }
    // GL calls go to the current context, so this must come before the renderer's init().
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebView> view(new WebView());
    view->_canvas = canvasSelector;
    view->_context = static_cast<int>(context);
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->init()) {
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    view->_renderer = std::move(renderer);
    SafeInsets safe = pageSafeInsets();
    view->setSafeInsets(safe);
    EmscriptenWebGLContextAttributes got;
    // The attributes passed in are only requests; this asks what the browser granted.
    emscripten_webgl_get_context_attributes(context, &got);
    if (!got.stencil) log("web: the WebGL context has no stencil buffer; clipping may not work");
    view->updateViewport();
    Size frame = view->getFrameSize();
    log("web: WebGL context, %.0fx%.0f canvas, safe area %.0f top and %.0f bottom (CSS pixels)", frame.width,
        frame.height, safe.top, safe.bottom);
    return view;
}

WebView::~WebView() {
    // Detaches only this view's own renderer; one installed since by another view stays.
    if (Director::getInstance()->getRenderer() == _renderer.get())
        Director::getInstance()->setRenderer(nullptr);
    // The renderer goes before the context that its GL objects belong to.
    _renderer.reset();
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

Size WebView::getFrameSize() const {
    double w = 0, h = 0;
    emscripten_get_element_css_size(_canvas.c_str(), &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void WebView::setFrameSize(const Size& s) {
    emscripten_set_element_css_size(_canvas.c_str(), s.width, s.height);
    updateViewport();
}

void WebView::setTitle(const std::string& title) {
    _title = title;
    emscripten_set_window_title(title.c_str());
}

void WebView::updateViewport() {
    Size frame = getFrameSize();
    // CSS pixels and device pixels differ on high-density screens.
    double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    // A 390x844 canvas at ratio 3 is capped to 2 and gets a 780x1688 buffer.
    int pw = static_cast<int>(std::lround(frame.width * ratio)),
        ph = static_cast<int>(std::lround(frame.height * ratio));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(_canvas.c_str(), &cw, &ch);
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // is left alone.
    if (cw != pw || ch != ph) emscripten_set_canvas_element_size(_canvas.c_str(), pw, ph);
    _renderer->setFramebufferSize(pw, ph);
    // The rectangle is in CSS pixels; the capped ratio scales it to the buffer's pixels.
    _renderer->setViewport(getViewportRect(), float(ratio), float(ratio));
}

void WebView::end() {
    Director::getInstance()->end();
}

}  // namespace engine
