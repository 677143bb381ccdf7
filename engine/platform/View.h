#pragma once
// The surface the game draws on: a desktop window, a headless frame, later a
// browser canvas. It maps window pixels to the design area.
#include <string>

#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, SHOW_ALL, NO_BORDER };

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View {
public:
    virtual ~View() = default;

    // Window size in pixels.
    virtual Size getFrameSize() const = 0;
    virtual void setFrameSize(const Size& s) = 0;
    virtual const std::string& getTitle() const = 0;
    // Shows the frame just drawn.
    virtual void swapBuffers() = 0;
    virtual void end() = 0;

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _design; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The part of the design area that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Window pixel (origin top-left, y down) to design point (origin bottom-left, y up).
    Vec2 windowToDesign(const Vec2& pixel) const;
    // Viewport in pixels that the design area maps to (x, y from bottom-left).
    Rect getViewportRect() const;

private:
    Size _design{640, 1136};
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
};

}  // namespace engine
