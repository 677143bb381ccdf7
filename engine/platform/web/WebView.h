#pragma once
// The browser view: a WebGL 1 context on the page's canvas with the GL renderer
// drawing into it. The frame is the canvas's size in CSS pixels; the drawing
// buffer follows it at the screen's pixel density, at most twice the CSS pixels.
// The design area takes the page's shape when the game asks for the phone
// policy (a phone in portrait fills it, a desktop page gets bars), clear of the
// safe-area insets the page's CSS reports.
#include <memory>
#include <string>

#include "engine/platform/View.h"
#include "engine/render/gl/GLRenderer.h"

namespace engine {

class WebView : public View {
public:
    // Null, with a log line, when the page offers no WebGL.
    static std::unique_ptr<WebView> create(const std::string& canvasSelector, const GLContextAttrs& attrs);
    ~WebView() override;

    Size getFrameSize() const override;
    void setFrameSize(const Size& s) override;
    const std::string& getTitle() const override { return _title; }
    void setTitle(const std::string& title);
    void swapBuffers() override {}
    void end() override;

    GLRenderer& renderer() { return *_renderer; }
    const std::string& canvas() const { return _canvas; }
    // Sizes the drawing buffer to the canvas and the design area into the renderer's viewport.
    void updateViewport();

private:
    WebView() { setLetterboxAspect(9, 16); }

    std::string _canvas;
    std::string _title;
    int _context = 0;
    std::unique_ptr<GLRenderer> _renderer;
};

}  // namespace engine
