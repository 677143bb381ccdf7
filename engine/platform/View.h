#pragma once
// The surface the game draws on: a desktop window, a headless frame, a
// browser canvas. It maps window pixels to the design area: the resolution
// policy fits the design area into the frame, or, with a letterbox aspect,
// into the largest centred rectangle of that shape (black bars around it).
// FIXED_WIDTH is the phone policy: the design width stays and a frame taller
// than the design shape gets a taller design area (see tallDesignHeight).
#include <string>

#include "engine/base/AppConfig.h"
#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, SHOW_ALL, NO_BORDER, FIXED_WIDTH };

// The tallest screen shape the design area grows to (9:22); a taller one gets bars again.
inline constexpr float kMaxTallAspect = 22.0f / 9.0f;

// The design height for a frame under FIXED_WIDTH: the height that gives the design area the
// frame's shape, never below `design`'s (a wider frame keeps it, with bars at the sides) nor
// above kMaxTallAspect times the width. Rounded to whole design units.
float tallDesignHeight(const Size& design, const Size& frame);

// Parts of the frame a notch or a home indicator covers, in frame pixels.
struct SafeInsets {
    float top = 0, bottom = 0;
};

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

    // Under FIXED_WIDTH the height given is the least one; the design height is fixed from the
    // frame's shape now (later resizes keep it and letterbox), since screens are laid out once.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _design; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The shape (e.g. 9 x 16) of the part of the frame the policy fits into; 0 x 0 = the whole
    // frame. That part is snapped to whole frame pixels so drawing and touches agree.
    void setLetterboxAspect(float width, float height) { _letterbox = Size(width, height); }
    // The part of the design area that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Window pixel (origin top-left, y down) to design point (origin bottom-left, y up).
    Vec2 windowToDesign(const Vec2& pixel) const;
    // Design point to window pixel: the inverse of windowToDesign.
    Vec2 designToWindow(const Vec2& point) const;
    // Whether a window pixel (origin top-left) shows the design area rather than a bar.
    bool showsDesignArea(const Vec2& pixel) const;
    // Viewport in pixels that the design area maps to (x, y from bottom-left).
    Rect getViewportRect() const;
    // What the platform knows of the notch and the home indicator.
    void setSafeInsets(const SafeInsets& insets) { _safe = insets; }
    // The same in design units, as far as they reach into the design area.
    SafeInsets getSafeInsetsInDesign() const;

private:
    // The part of the frame the policy fits the design area into (x, y from bottom-left).
    Rect fitArea() const;

    Size _design = appConfig().designSize;
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
    Size _letterbox;
    SafeInsets _safe;
};

}  // namespace engine
