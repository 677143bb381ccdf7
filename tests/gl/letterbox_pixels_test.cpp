#include <gtest/gtest.h>

#include "GlStage.h"
#include "engine/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace gltest;

namespace {

// Green pixels on the row (or column) through a window pixel, both ways.
int greenThrough(const GlStage& s, int x, int y, bool horizontal) {
    int n = 0;
    for (int step : {-1, 1})
        for (int i = step < 0 ? 0 : 1;; i += step) {
            Pixel p = horizontal ? s.atWindow(x + i, y) : s.atWindow(x, y + i);
            if (!near(p, kGreen)) break;
            ++n;
        }
    return n;
}

class Letterbox : public gltest::GlTest {};

}  // namespace

TEST_F(Letterbox, ASquareWindowHasBarsAtTheSidesAndTheGameUnstretched) {
    GlStage s(Size(1000, 1000));
    // A grey clear colour must not leak into the bars.
    Director::getInstance()->setClearColor(Color4F(0.5f, 0.5f, 0.5f, 1));
    s.scene()->addChild(rect(Color4B(255, 0, 0, 255), 0, 0, 640, 1136));
    // 200 x 200 design units: square on screen only if the design area is not stretched.
    s.scene()->addChild(rect(Color4B(0, 255, 0, 255), 220, 468, 200, 200));
    s.frame();
    Director::getInstance()->setClearColor(Color4F(0, 0, 0, 1));

    // The 9:16 area is 563 pixels wide from x 218; black outside it.
    for (int y : {0, 500, 999}) {
        EXPECT_TRUE(near(s.atWindow(0, y), kBlack)) << y;
        EXPECT_TRUE(near(s.atWindow(217, y), kBlack)) << y;
        EXPECT_TRUE(near(s.atWindow(218, y), kRed)) << y;
        EXPECT_TRUE(near(s.atWindow(780, y), kRed)) << y;
        EXPECT_TRUE(near(s.atWindow(781, y), kBlack)) << y;
        EXPECT_TRUE(near(s.atWindow(999, y), kBlack)) << y;
    }

    // 200 design units are 176 pixels both across and up: the design area keeps its shape.
    Vec2 centre = s.view().designToWindow(Vec2(320, 568));
    int across = greenThrough(s, int(centre.x), int(centre.y), true);
    int up = greenThrough(s, int(centre.x), int(centre.y), false);
    EXPECT_NEAR(across, 176, 1);
    EXPECT_NEAR(up, 176, 1);
    EXPECT_TRUE(near(s.at(20, 20), kRed));
    EXPECT_TRUE(near(s.at(620, 1116), kRed));
}
