#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessView.h"

using namespace engine;

namespace {

// A letterboxing view (as the desktop window and the browser have) under the phone policy.
HeadlessView phone(Size frame) {
    HeadlessView v(frame);
    v.setLetterboxAspect(9, 16);
    v.setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_WIDTH);
    return v;
}

}  // namespace

TEST(TallScreen, TheDesignHeightFollowsTheScreensShapeBetweenNineBySixteenAndNineByTwentyTwo) {
    struct Case {
        Size frame;
        float height;
    };
    const Case cases[] = {
        {{640, 1136}, 1136},   // 9:16
        {{450, 800}, 1138},    // 9:16 in whole pixels (800 / 450 is a hair taller)
        {{390, 844}, 1385},    // 9:19.5
        {{360, 800}, 1422},    // 9:20
        {{412, 915}, 1421},    // 9:20 in odd pixels
        {{1280, 720}, 1136},   // landscape: bars at the sides
        {{1000, 1000}, 1136},  // square
        {{300, 1000}, 1564},   // taller than 9:22: the design stops there and bars come back
        {{0, 0}, 1136},        // a window with no size yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        EXPECT_EQ(tallDesignHeight(Size(640, 1136), c.frame), c.height);
        HeadlessView v = phone(c.frame);
        EXPECT_EQ(v.getDesignResolutionSize(), Size(640, c.height));
        EXPECT_EQ(v.getVisibleSize(), Size(640, c.height));
    }
}

TEST(TallScreen, APhoneIsFilledWhileWideAndTooTallScreensKeepBars) {
    EXPECT_EQ(phone({390, 844}).getViewportRect(), Rect(0, 0, 390, 844));
    EXPECT_EQ(phone({1280, 720}).getViewportRect(), Rect(437, 0, 406, 720));
    // 640 x 1564 design units in a 300-pixel-wide window: 733 pixels, bars above and below.
    EXPECT_EQ(phone({300, 1000}).getViewportRect(), Rect(0, 133, 300, 733));
}

TEST(TallScreen, TheShapeIsKeptWhenTheWindowChangesLater) {
    HeadlessView v = phone({390, 844});
    v.setFrameSize({780, 844});
    EXPECT_EQ(v.getDesignResolutionSize(), Size(640, 1385));
    // Side bars around the same 640 x 1385 shape, and touches still land on their design point.
    EXPECT_EQ(v.getViewportRect(), Rect(195, 0, 390, 844));
    Vec2 corner = v.windowToDesign({195, 0});
    EXPECT_NEAR(corner.x, 0, 1e-3);
    EXPECT_NEAR(corner.y, 1385, 1e-3);
}

TEST(TallScreen, TouchesOnATallScreenLandOnTheirDesignPoints) {
    HeadlessView v = phone({390, 844});
    const float perPixel = 640.0f / 390;
    struct Pair {
        Vec2 window, design;
    };
    const Pair pairs[] = {
        {{0, 0}, {0, 1385}},
        {{390, 844}, {640, 0}},
        {{195, 422}, {320, 692.5f}},
        {{100, 800}, {100 * perPixel, 44 * perPixel}},
    };
    for (const Pair& p : pairs) {
        Vec2 d = v.windowToDesign(p.window);
        EXPECT_NEAR(d.x, p.design.x, 0.01);
        EXPECT_NEAR(d.y, p.design.y, 0.01);
    }
}

TEST(TallScreen, SafeInsetsCountInDesignUnitsOnlyWhereTheyCoverTheGame) {
    HeadlessView v = phone({390, 844});
    v.setSafeInsets({47, 34});
    SafeInsets d = v.getSafeInsetsInDesign();
    EXPECT_NEAR(d.top, 47 * 640.0f / 390, 0.01);
    EXPECT_NEAR(d.bottom, 34 * 640.0f / 390, 0.01);
    // Behind a bar (the window grew wider: the game sits in the middle) they cover nothing of it.
    HeadlessView wide = phone({390, 844});
    wide.setFrameSize({390, 1000});
    wide.setSafeInsets({47, 34});
    EXPECT_EQ(wide.getSafeInsetsInDesign().top, 0);
    EXPECT_EQ(wide.getSafeInsetsInDesign().bottom, 0);
}
