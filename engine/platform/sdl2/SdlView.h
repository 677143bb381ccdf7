#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 2.0 context (or, where
// the driver has no ES, a desktop GL 2.1 context running the same shaders)
// and the GL renderer drawing into it. The design area keeps 9:16 inside a
// window of any shape, with black bars beside or above and below it.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/View.h"
#include "engine/render/gl/GLRenderer.h"

struct SDL_Window;

namespace engine {

class SdlView : public View {
public:
    // Null, with a log line, when no usable GL context can be made.
    static std::unique_ptr<SdlView> create(const std::string& title, const GLContextAttrs& attrs, int width,
                                           int height);
    ~SdlView() override;

    Size getFrameSize() const override;
    void setFrameSize(const Size& s) override;
    const std::string& getTitle() const override { return _title; }
    void setTitle(const std::string& title);
    void swapBuffers() override;
    void end() override;

    GLRenderer& renderer() { return *_renderer; }
    SDL_Window* window() const { return _window; }
    // Follows the window size and the design area into the renderer's viewport.
    void updateViewport();
    // Runs after a frame is drawn and before it is shown (screenshots read it there).
    void setBeforeSwap(std::function<void()> hook) { _beforeSwap = std::move(hook); }

private:
    // The game keeps its phone shape; a window of another shape gets bars.
    SdlView() { setLetterboxAspect(9, 16); }
    bool open(const std::string& title, const GLContextAttrs& attrs, int width, int height, bool es);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<GLRenderer> _renderer;
    std::string _title;
    std::function<void()> _beforeSwap;
    bool _vsync = false;
};

// A 9:16 window three quarters of the screen high (450 x 800 on a 1080-line screen).
void defaultWindowSize(int screenWidth, int screenHeight, int& width, int& height);

}  // namespace engine
