#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessView.h"

using namespace engine;

namespace {

struct Case {
    Size frame;
    Rect viewport;  // x, y from the bottom-left
};

// A 9:16 letterbox around the 640 x 1136 exact-fit design area, as the desktop window has.
HeadlessView boxed(Size frame) {
    HeadlessView v(frame);
    v.setDesignResolutionSize(640, 1136, ResolutionPolicy::EXACT_FIT);
    v.setLetterboxAspect(9, 16);
    return v;
}

const Case kCases[] = {
    {{450, 800}, {0, 0, 450, 800}},       // exactly 9:16: no bars
    {{1000, 1000}, {218, 0, 563, 1000}},  // wider: bars at the sides
    {{641, 1000}, {39, 0, 563, 1000}},    // odd width
    {{451, 800}, {0, 0, 450, 800}},       // one pixel too wide: the spare column on the right
    {{1001, 563}, {342, 0, 317, 563}},    // landscape, odd sizes
    {{640, 2000}, {0, 431, 640, 1138}},   // taller: bars above and below
    {{333, 999}, {0, 203, 333, 592}},     // odd sizes
};

}  // namespace

TEST(Letterbox, TheDesignAreaKeepsNineBySixteenInWholePixelsCentred) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        EXPECT_EQ(boxed(c.frame).getViewportRect(), c.viewport);
    }
}

TEST(Letterbox, WindowAndDesignPointsMapBothWaysThroughTheViewport) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        HeadlessView v = boxed(c.frame);
        const Rect& vp = c.viewport;
        float top = c.frame.height - vp.getMaxY();  // the area's top edge, in window rows
        struct Pair {
            Vec2 window, design;
        };
        const Pair pairs[] = {
            {{vp.origin.x, top}, {0, 1136}},
            {{vp.getMaxX(), top + vp.size.height}, {640, 0}},
            {{vp.getMidX(), top + vp.size.height / 2}, {320, 568}},
            {{vp.origin.x + vp.size.width / 4, top + vp.size.height / 4}, {160, 852}},
        };
        for (const Pair& p : pairs) {
            Vec2 d = v.windowToDesign(p.window);
            EXPECT_NEAR(d.x, p.design.x, 1e-3);
            EXPECT_NEAR(d.y, p.design.y, 1e-3);
            Vec2 w = v.designToWindow(p.design);
            EXPECT_NEAR(w.x, p.window.x, 1e-3);
            EXPECT_NEAR(w.y, p.window.y, 1e-3);
        }
        // The first and last pixel of the area show the game; the pixels beside them are bars
        // (or off the window).
        EXPECT_TRUE(v.showsDesignArea({vp.origin.x, top}));
        EXPECT_TRUE(v.showsDesignArea({vp.getMaxX() - 1, top + vp.size.height - 1}));
        EXPECT_FALSE(v.showsDesignArea({vp.origin.x - 1, top}));
        EXPECT_FALSE(v.showsDesignArea({vp.getMaxX(), top}));
        EXPECT_FALSE(v.showsDesignArea({vp.origin.x, top - 1}));
        EXPECT_FALSE(v.showsDesignArea({vp.origin.x, top + vp.size.height}));
        // A point on a bar maps outside the design area.
        if (vp.origin.x > 0) {
            EXPECT_LT(v.windowToDesign({0, top}).x, 0);
        }
        if (top > 0) {
            EXPECT_GT(v.windowToDesign({vp.origin.x, 0}).y, 1136);
        }
    }
}

TEST(Letterbox, WithoutAnAspectTheDesignAreaStretchesOverTheWholeFrame) {
    HeadlessView v(Size(1000, 1000));
    v.setDesignResolutionSize(640, 1136, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(v.getViewportRect(), Rect(0, 0, 1000, 1000));
    EXPECT_TRUE(v.showsDesignArea({0, 0}));
}

TEST(Letterbox, AWindowShrunkToNothingShowsNoDesignPoint) {
    HeadlessView v = boxed(Size(0, 0));
    EXPECT_EQ(v.getViewportRect().size, Size(0, 0));
    EXPECT_FALSE(v.showsDesignArea({0, 0}));
    Vec2 d = v.windowToDesign({0, 0});
    EXPECT_FALSE(Rect(0, 0, 640, 1136).containsPoint(d));
}
