/*
 * Tests scrolling by call, by finger and by mouse wheel, along with the scroll bar, clipping and
 * the touches that children receive. The stage holds one view whose content is four times its
 * height, and nearly all checks read the y of the inner container, which runs from -900 at the top
 * of the content to 0 at its bottom. Gestures go in through the harness, and time passes only when
 * a test advances it or runs frames. Tests of plain dragging switch inertia off, so that the
 * release adds no movement of its own.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;
using ui_test::TouchLog;
using ui_test::UiStage;

namespace {
// A 200 x 300 view at (100, 100) over 1200 units of content, showing its top.
struct ScrollStage : UiStage {
    ScrollView* view = ScrollView::create();
    ScrollStage() {
        view->setName("view");
        view->setPosition(100, 100);
        view->setContentSize(Size(200, 300));
        view->setInnerContainerSize(Size(200, 1200));
        scene->addChild(view);
    }
    // The container's lower edge relative to the view's: 300 - 1200 = -900 shows the top of the
    // content, 0 shows its bottom.
    float innerY() const { return view->getInnerContainerPosition().y; }
    // Another view on the scene at z, `width` x 300 at (x, 100) over `content` units.
    ScrollView* addView(float x, float width, float content, int z) {
        ScrollView* other = ScrollView::create();
        other->setPosition(x, 100);
        other->setContentSize(Size(width, 300));
        other->setInnerContainerSize(Size(width, content));
        // The z value decides which of two overlapping views is in front; the wheel tests rely on
        // it.
        scene->addChild(other, z);
        return other;
    }
    // A drag in frames, so the flick speed can be measured.
    void drag(Vec2 from, Vec2 to, int steps) {
        h.touchBegan(from);
        // A frame runs before each move, so time passes between the moves and a speed can be
        // worked out. The last step has i equal to steps and lands exactly on the end point.
        for (int i = 1; i <= steps; ++i) {
            h.frame();
            h.touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
        }
        h.touchEnded(to);
    }
};
}  // namespace

TEST(ScrollView, StartsAtTheTopAndJumpsToAPercent) {
    ScrollStage s;
    EXPECT_FLOAT_EQ(s.innerY(), -900);
    // Percent p maps to -900 x (1 - p / 100), so 50 gives -450. Values outside 0 to 100 are held
    // to the nearer end.
    const std::pair<float, float> cases[] = {{0, -900}, {100, 0}, {50, -450}, {-20, -900}, {140, 0}};
    for (auto [percent, y] : cases) {
        s.view->jumpToPercentVertical(percent);
        EXPECT_FLOAT_EQ(s.innerY(), y) << percent;
    }
    s.view->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(s.view->getScrolledPercentVertical(), 25);
}

TEST(ScrollView, ScrollsToAPercentOverTheGivenTime) {
    for (bool attenuated : {true, false}) {
        ScrollStage s;
        s.view->scrollToPercentVertical(100, 1.0f, attenuated);
        s.h.advance(0.5);
        // Sampled at half time, where the two modes differ: a steady scroll is at -450, an
        // attenuated one must already be beyond -150.
        float halfway = s.innerY();
        EXPECT_TRUE(s.view->isScrolling());
        s.h.advance(0.5);
        EXPECT_FLOAT_EQ(s.innerY(), 0) << attenuated;
        EXPECT_FALSE(s.view->isScrolling());
        // More time after the end must not move the content any further.
        s.h.advance(0.5);
        EXPECT_FLOAT_EQ(s.innerY(), 0);
        if (attenuated)
            EXPECT_GT(halfway, -450 + 300) << "decelerating: well past half way at half time";
        else
            EXPECT_NEAR(halfway, -450, 1);
    }
}

TEST(ScrollView, LongScrollsEndOnTheirLastFrame) {
    for (float seconds : {1.5f, 2.0f, 3.0f}) {
        ScrollStage s;
        s.view->scrollToPercentVertical(100, seconds, false);
        // Exactly the scroll's duration and no spare frame: many small frame steps add up with
        // rounding error, and the scroll must still be finished when its time is up.
        s.h.advance(seconds);
        EXPECT_FLOAT_EQ(s.innerY(), 0) << seconds;
        EXPECT_FALSE(s.view->isScrolling()) << seconds;
    }
}

TEST(ScrollView, FollowsADragAndKeepsItsContentInBoundsWithoutBounce) {
    ScrollStage s;
    s.view->setInertiaScrollEnabled(false);
    s.h.drag({200, 150}, {200, 350}, 4);  // finger up 200: content comes up
    EXPECT_FLOAT_EQ(s.innerY(), -700);
    // Without bounce, the second of these drags has no room left: the first returns the content
    // from -700 to -900, and the next must leave it there.
    s.view->setBounceEnabled(false);
    s.h.drag({200, 350}, {200, 150}, 4);
    s.h.drag({200, 350}, {200, 150}, 4);  // past the top
    EXPECT_FLOAT_EQ(s.innerY(), -900);
}

TEST(ScrollView, PulledPastAnEndItSpringsBack) {
    ScrollStage s;
    s.view->setInertiaScrollEnabled(false);
    // The content already shows its top, so this downward drag of 200 pulls entirely past the end.
    // Following the finger fully would give -1100.
    s.h.drag({200, 350}, {200, 150}, 4);
    EXPECT_LT(s.innerY(), -900);   // rubber band
    EXPECT_GT(s.innerY(), -1100);  // at half the finger's travel
    s.h.advance(0.5);
    EXPECT_FLOAT_EQ(s.innerY(), -900);
}

TEST(ScrollView, AFlickCarriesOnAndSlowsToAStop) {
    ScrollStage s;
    s.drag({200, 120}, {200, 300}, 6);  // 180 units in 0.1 s
    float released = s.innerY();
    // -900 + 180: the content follows the finger's whole travel, with nothing lost to the distance
    // that tells a drag from a tap.
    EXPECT_FLOAT_EQ(released, -720);
    s.h.advance(0.2);
    float soon = s.innerY();
    EXPECT_GT(soon, released);
    s.h.advance(3.0);
    float rest = s.innerY();
    // After the first 0.2 s the content must still move on, but by less than it had covered by
    // then plus 700. These are loose bounds, not the exact slowing curve.
    EXPECT_GT(rest - soon, 0);
    EXPECT_LT(rest - soon, soon - released + 700);
    EXPECT_FALSE(s.view->isScrolling());
    EXPECT_LE(rest, 0);
}

TEST(ScrollView, ADragThatStartsOnAButtonScrollsAndCancelsTheButton) {
    ScrollStage s;
    UiStage::picture("row.png", 180, 60);
    Button* b = Button::create("row.png");
    b->setName("row");
    b->setPosition(100, 1100);  // in the container: near its top, so in view
    s.view->addChild(b);
    TouchLog log;
    log.listen(b);
    log.listen(s.view);
    // The button's anchor point in world coordinates: container y 1100 is 200 above the view's
    // lower edge, so 300 on the stage.
    Vec2 onButton = b->convertToWorldSpaceAR(Vec2());

    s.h.tap(onButton);
    // The view is listened to as well, yet a tap on the button is logged by the button alone.
    EXPECT_EQ(log.events, (std::vector<std::string>{"row:began", "row:ended"}));
    log.events.clear();

    s.h.drag(onButton, onButton + Vec2(0, 100), 5);
    // Once the drag counts as a scroll, the button gets a cancel in place of an end, so that
    // letting go does not press it.
    EXPECT_EQ(log.events, (std::vector<std::string>{"row:began", "row:cancelled"}));
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_FLOAT_EQ(s.innerY(), -800);

    // A small wobble is still a tap.
    log.events.clear();
    // The content went up by 100 and took the button along, so the point from before is out of
    // date.
    onButton = b->convertToWorldSpaceAR(Vec2());
    // The finger travels 5 units in all (3 across, 4 down), too little to start a scroll.
    s.h.drag(onButton, onButton + Vec2(3, -4), 2);
    EXPECT_EQ(log.events.back(), "row:ended");
}

TEST(ScrollView, ChildrenScrolledOutOfViewAreNotTouched) {
    ScrollStage s;
    UiStage::picture("row.png", 180, 60);
    Button* b = Button::create("row.png");
    b->setName("row");
    b->setPosition(100, 100);  // near the bottom of the content: below the view
    s.view->addChild(b);
    TouchLog log;
    log.listen(b);
    // At container y 100 the button lies 800 below the view's lower edge; the tap hits its place,
    // but it must not react there.
    s.h.tap(b->convertToWorldSpaceAR(Vec2()));
    EXPECT_TRUE(log.events.empty());
}

TEST(ScrollView, ScrollBarShowsWhileMovingAndFadesAtRest) {
    ScrollStage s;
    EXPECT_FLOAT_EQ(s.view->getScrollBarOpacity(), 0);
    s.view->scrollToPercentVertical(50, 0.5f, false);
    s.h.advance(0.25);
    // Half way through the scroll the bar is fully opaque; two seconds later it has faded out.
    EXPECT_FLOAT_EQ(s.view->getScrollBarOpacity(), 1);
    s.h.advance(2);
    EXPECT_FLOAT_EQ(s.view->getScrollBarOpacity(), 0);
    s.view->setScrollBarEnabled(false);
    s.view->jumpToTop();
    EXPECT_FLOAT_EQ(s.view->getScrollBarOpacity(), 0);
}

TEST(ScrollView, ClipsItsChildrenWithTheStencil) {
    ScrollStage s;
    UiStage::picture("row.png", 180, 60);
    s.view->addChild(Button::create("row.png"));
    s.h.frame();
    // The batches belong to the last frame drawn, so a frame must have run first.
    const auto& batches = s.h.renderer().lastFrameBatches();
    bool wroteStencil = false, drewClipped = false;
    for (const auto& b : batches) {
        wroteStencil |= b.stencilWrite;
        // A batch that does not write the stencil but has clip depth 1 is content drawn inside one
        // clip.
        drewClipped |= !b.stencilWrite && b.clipDepth == 1;
    }
    EXPECT_TRUE(wroteStencil);
    EXPECT_TRUE(drewClipped);
}

TEST(ScrollView, TheWheelScrollsTheTopmostViewUnderTheMouseWithinItsEnds) {
    ScrollStage s;
    // A second view drawn over the right half of the first, as a dialog's list over a map.
    ScrollView* front = s.addView(200, 100, 600, 5);
    const float frontTop = front->getInnerContainerPosition().y;  // -300

    // A positive amount brings the content up, from -900 to -820, and the result tells whether a
    // view took the wheel.
    EXPECT_TRUE(scrollViewAt(s.scene, Vec2(150, 200), 80));
    EXPECT_FLOAT_EQ(s.innerY(), -820);
    EXPECT_TRUE(scrollViewAt(s.scene, Vec2(250, 200), 80));  // over both: the front one
    EXPECT_FLOAT_EQ(front->getInnerContainerPosition().y, frontTop + 80);
    EXPECT_FLOAT_EQ(s.innerY(), -820);
    // Never past an end, even without bounce's spring to bring it back.
    EXPECT_TRUE(scrollViewAt(s.scene, Vec2(150, 200), -500));
    // From -820 the wheel asks for -1320 and is stopped at -900; the next call is stopped at 0 in
    // the same way.
    EXPECT_FLOAT_EQ(s.innerY(), -900);
    EXPECT_TRUE(scrollViewAt(s.scene, Vec2(150, 200), 5000));
    EXPECT_FLOAT_EQ(s.innerY(), 0);
    // Off every view, or on a hidden one, nothing scrolls.
    EXPECT_FALSE(scrollViewAt(s.scene, Vec2(50, 50), 80));
    front->setVisible(false);
    s.view->setVisible(false);
    EXPECT_FALSE(scrollViewAt(s.scene, Vec2(250, 200), 80));
}

TEST(ScrollView, TheWheelGoesByZOrderBeforeTheOrderOfAdding) {
    ScrollStage s;
    // Added after the stage's view, over the same place, but drawn under it.
    ScrollView* under = s.addView(100, 200, 600, -1);
    // Its content is 600 high, so it starts at 300 - 600 = -300, and it must stay there while it
    // lies underneath.
    const float underTop = under->getInnerContainerPosition().y;

    EXPECT_TRUE(scrollViewAt(s.scene, Vec2(150, 200), 80));
    EXPECT_FLOAT_EQ(s.innerY(), -820);
    EXPECT_FLOAT_EQ(under->getInnerContainerPosition().y, underTop);
    // Brought to the front, it takes the wheel.
    under->setLocalZOrder(1);
    // No frame has run since the z order changed, so the search must use the new order at once.
    EXPECT_TRUE(scrollViewAt(s.scene, Vec2(150, 200), 80));
    EXPECT_FLOAT_EQ(under->getInnerContainerPosition().y, underTop + 80);
    EXPECT_FLOAT_EQ(s.innerY(), -820);
}
