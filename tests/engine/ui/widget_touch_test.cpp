/*
 * Tests which widgets hear a touch and which phases they report. The harness plays a finger on the
 * screen, the buttons under it pass their events to a TouchLog, and the tests compare the log with
 * an exact list, so extra, missing or reordered events all fail. Most tests place buttons with
 * addButton, whose box covers 150 to 250 across and 280 to 320 up as long as the parent sits
 * unscaled at the origin.
 */
#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/event/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace engine::ui;
using ui_test::TouchLog;
using ui_test::UiStage;

namespace {
// A 100 x 40 button centred on (200, 300).
Button* addButton(UiStage& s, const std::string& name, Node* parent = nullptr, int z = 0) {
    // The button takes its size from this picture, and the touch points in the tests rely on that
    // size.
    UiStage::picture("btn.png", 100, 40);
    Button* b = Button::create("btn.png");
    b->setName(name);
    b->setPosition(200, 300);
    (parent ? parent : s.scene)->addChild(b, z);
    return b;
}

// One finger's path and the events it should cause. It needs at least two points: the first is the
// press, the last the release, and those between are moves.
struct Gesture {
    const char* what;
    std::vector<Vec2> points;  // began, moves..., ended
    std::vector<std::string> expected;
};
}  // namespace

TEST(WidgetTouch, ReportsEachPhaseAndCancelsWhenTheFingerLiftsOutside) {
    // What counts is where the finger lifts: leaving and coming back still ends normally. A touch
    // that began outside is not picked up later, even when it lifts on the button. Points exactly
    // on the border, such as (150, 280), are inside.
    const std::vector<Gesture> cases = {
        {"tap", {{200, 300}, {200, 300}}, {"b:began", "b:ended"}},
        {"move inside", {{160, 290}, {170, 295}, {240, 310}}, {"b:began", "b:moved", "b:ended"}},
        {"lift outside", {{200, 300}, {400, 300}, {400, 300}}, {"b:began", "b:moved", "b:cancelled"}},
        {"leave and come back",
         {{200, 300}, {400, 300}, {210, 300}, {210, 300}},
         {"b:began", "b:moved", "b:moved", "b:ended"}},
        {"outside from the start", {{260, 300}, {200, 300}}, {}},
        {"edge of the box", {{150, 280}, {250, 320}}, {"b:began", "b:ended"}},
    };
    for (const auto& c : cases) {
        UiStage s;
        TouchLog log;
        log.listen(addButton(s, "b"));
        s.h.touchBegan(c.points.front());
        // Comparing i + 1 with the size skips the last point, which is the release. A path of two
        // points makes no moves.
        for (size_t i = 1; i + 1 < c.points.size(); ++i)
            s.h.touchMoved(c.points[i]);
        s.h.touchEnded(c.points.back());
        EXPECT_EQ(log.events, c.expected) << c.what;
    }
}

TEST(WidgetTouch, HeldButtonLooksPressedOnlyWhileTheFingerIsOnIt) {
    UiStage s;
    Button* b = addButton(s, "b");
    s.h.touchBegan({200, 300});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_FLOAT_EQ(b->getShownZoom(), 1.1f);  // no pressed picture: it grows
    s.h.touchMoved({400, 300});
    EXPECT_FALSE(b->isHighlighted());
    // The touch still belongs to the button after leaving it, so coming back lights it up again
    // without a new press.
    s.h.touchMoved({200, 300});
    EXPECT_TRUE(b->isHighlighted());
    s.h.touchEnded({200, 300});
    EXPECT_FALSE(b->isHighlighted());

    UiStage::picture("btn_down.png", 100, 40);
    b->loadTexturePressed("btn_down.png");
    s.h.touchBegan({200, 300});
    EXPECT_EQ(b->getShownTexture(), TextureCache::getInstance()->getTextureForKey("btn_down.png"));
    // Once there is a pressed picture, that picture shows the state and the button no longer
    // grows.
    EXPECT_FLOAT_EQ(b->getShownZoom(), 1.f);
    s.h.touchEnded({200, 300});
}

TEST(WidgetTouch, DimmedButtonIgnoresTouchesAndLetsThemThrough) {
    UiStage s;
    TouchLog log;
    Button* back = addButton(s, "back", nullptr, 0);
    Button* front = addButton(s, "front", nullptr, 1);
    log.listen(back);
    log.listen(front);
    // The front button lies on top and would otherwise take the tap; dimmed, it neither reports
    // the tap nor blocks it.
    front->setBright(false);
    s.h.tap({200, 300});
    EXPECT_EQ(log.events, (std::vector<std::string>{"back:began", "back:ended"}));

    UiStage::picture("btn_off.png", 100, 40);
    // The button is still dimmed here, so the new picture must show at once, without another
    // change of state.
    front->loadTextureDisabled("btn_off.png");
    EXPECT_EQ(front->getShownTexture(), TextureCache::getInstance()->getTextureForKey("btn_off.png"));
    front->setBright(true);
    EXPECT_EQ(front->getShownTexture(), TextureCache::getInstance()->getTextureForKey("btn.png"));
}

TEST(WidgetTouch, DimmedWhileHeldTheReleaseIsCancelled) {
    UiStage s;
    TouchLog log;
    Button* b = addButton(s, "b");
    log.listen(b);
    s.h.touchBegan({200, 300});
    b->setBright(false);
    // The finger lifts at the same point inside the button, so only the dimming can turn the end
    // into a cancel.
    s.h.touchEnded({200, 300});
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:cancelled"}));
}

TEST(WidgetTouch, SwallowingDecidesWhetherTheWidgetBehindHearsTheTouch) {
    for (bool swallow : {true, false}) {
        UiStage s;
        TouchLog log;
        Button* back = addButton(s, "back", nullptr, 0);
        Button* front = addButton(s, "front", nullptr, 1);
        front->setSwallowTouches(swallow);
        log.listen(back);
        log.listen(front);
        s.h.tap({200, 300});
        std::vector<std::string> expected = {"front:began", "front:ended"};
        // Both buttons hear each phase before the next one starts, with the front one first.
        if (!swallow) expected = {"front:began", "back:began", "front:ended", "back:ended"};
        EXPECT_EQ(log.events, expected) << "swallow " << swallow;
    }
}

TEST(WidgetTouch, HitTestUsesTheWidgetsOwnSpace) {
    UiStage s;
    Layout* panel = Layout::create();
    panel->setPosition(100, 100);
    panel->setScale(2);
    s.scene->addChild(panel);
    Button* b = addButton(s, "b", panel);
    // This replaces the place set by addButton. The panel doubles it and adds its own offset: 100
    // + 2 x 50 = 200.
    b->setPosition(50, 50);  // centre at world (200, 200); 200 x 80 on screen
    b->setRotation(90);      // now 80 wide and 200 tall
    EXPECT_TRUE(b->hitTest({200, 200}));
    // The turned box spans 160 to 240 across and 100 to 300 up. This point and the next would give
    // the opposite answers if the rotation were ignored.
    EXPECT_TRUE(b->hitTest({200, 295}));
    EXPECT_FALSE(b->hitTest({295, 200}));
    EXPECT_TRUE(b->hitTest({235, 200}));
}

TEST(WidgetTouch, HiddenOrUntouchableWidgetsAndWidgetsUnderHiddenParentsHearNothing) {
    // Each case changes one thing about the parent or the button. The lambdas capture nothing,
    // which lets them be stored as plain function pointers.
    struct Case {
        const char* what;
        void (*prepare)(Layout* parent, Button* b);
    };
    const Case cases[] = {
        {"hidden", [](Layout*, Button* b) { b->setVisible(false); }},
        {"parent hidden", [](Layout* p, Button*) { p->setVisible(false); }},
        {"touch disabled", [](Layout*, Button* b) { b->setTouchEnabled(false); }},
        {"clipped away",
         [](Layout* p, Button*) {
             // The panel now ends at x = 180. The tap at x = 220 is inside the button's box but in
             // the part that is cut off.
             p->setClippingEnabled(true);
             p->setContentSize(Size(180, 600));  // ends left of the button's centre
         }},
    };
    for (const auto& c : cases) {
        UiStage s;
        TouchLog log;
        Layout* parent = Layout::create();
        s.scene->addChild(parent);
        Button* b = addButton(s, "b", parent);
        log.listen(b);
        // The change is made after the listener is attached and just before the tap, so it must
        // take effect without a frame in between.
        c.prepare(parent, b);
        s.h.tap({220, 300});
        EXPECT_TRUE(log.events.empty()) << c.what;
    }
}

TEST(WidgetTouch, CallbackMayRemoveItsOwnWidget) {
    UiStage s;
    Button* b = addButton(s, "b");
    int ended = 0;
    b->addTouchEventListener([&](Ref* sender, TouchEventType type) {
        // Removing the button on the press already would leave no release to test.
        if (type != TouchEventType::ENDED) return;
        ++ended;
        // The button leaves the scene while its own event is still being delivered, so the
        // delivery has to survive that.
        static_cast<Node*>(sender)->removeFromParent();
    });
    s.h.tap({200, 300});
    s.h.frame();
    s.h.tap({200, 300});
    // The second tap at the same place finds no button, so the count stays at one.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(s.scene->getChildByName("b"), nullptr);
}

TEST(WidgetTouch, OneFingerAtATimeAndAHeldTouchIsForgottenWhenTheWidgetLeaves) {
    UiStage s;
    TouchLog log;
    Button* b = addButton(s, "b");
    log.listen(b);
    TouchInput fingers;  // a second finger beside the harness's one
    s.h.touchBegan({200, 300});
    // The second finger lands inside the button too, but the first one still holds it, so neither
    // its press nor its release is reported.
    fingers.began(7, {210, 300});
    fingers.ended(7, {210, 300});
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began"}));

    // Removing the button ends the scene's hold on it; this reference keeps it alive so that it
    // can be added again.
    RefPtr<Button> keep(b);
    b->removeFromParent();
    // The finger lifts while the button is outside the scene, so the button cannot learn of the
    // release from this touch.
    s.h.touchEnded({200, 300});
    s.scene->addChild(b);
    EXPECT_FALSE(b->isHighlighted());
    log.events.clear();
    s.h.tap({200, 300});
    // A full tap shows that the earlier hold was dropped: a button that still waited for the old
    // finger would ignore this one.
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:began", "b:ended"}));
}

// Popups grow from scale 0: a widget with no area on screen has no point to hit.
TEST(WidgetTouch, AWidgetScaledToNothingHearsNothing) {
    for (bool parentScaled : {false, true}) {
        SCOPED_TRACE(parentScaled ? "parent at scale 0" : "button at scale 0");
        UiStage s;
        TouchLog log;
        Layout* parent = Layout::create();
        s.scene->addChild(parent);
        Button* b = addButton(s, "b", parent);
        log.listen(b);
        (parentScaled ? static_cast<Node*>(parent) : b)->setScale(0);
        // At scale 0 the button shrinks to (200, 300), or to (0, 0) when the parent is scaled, so
        // both points are tried. The point (50, 20) is the middle of the button's own 100 x 40
        // box: it would count as a hit if screen points were used unconverted, since a scale of 0
        // cannot be undone.
        for (Vec2 p : {Vec2(200, 300), Vec2(50, 20), Vec2(0, 0)})
            s.h.tap(p);
        EXPECT_TRUE(log.events.empty());
        EXPECT_FALSE(b->hitTest({50, 20}));
    }
}
