#pragma once
// A vertically scrolling panel. Its children live in an inner container that
// is at least as tall as the view and moves under the clipped view: dragged
// by the finger (a drag that starts on a button takes the touch from it),
// carried on by inertia after a flick, springing back when pulled past an
// end, or scrolled by code to a percent (0 = top, 100 = bottom).
#include <deque>
#include <string>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    static ScrollView* create();
    ~ScrollView() override;
    const char* getKind() const override { return "ScrollView"; }
    bool isKindOf(std::string_view kind) const override {
        return kind == "ScrollView" || Layout::isKindOf(kind);
    }

    // Content --------------------------------------------------------------
    Layout* getInnerContainer() const { return _inner; }
    // Never smaller than the view; the part at the top stays in view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Vec2 getInnerContainerPosition() const;
    void setContentSize(const Size& size) override;

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Direct children of the inner container (hides Node's look-ups, which would see only the container).
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    void removeChildByName(const std::string& name, bool cleanup = true) {
        _inner->removeChildByName(name, cleanup);
    }
    void removeChildByTag(int tag, bool cleanup = true) { _inner->removeChildByTag(tag, cleanup); }

    // Scrolling --------------------------------------------------------------
    void jumpToPercentVertical(float percent);
    void jumpToTop() { jumpToPercentVertical(0); }
    // Over `seconds`; attenuated starts fast and slows down to a stop.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    float getScrolledPercentVertical() const;
    // Stops code scrolling, inertia and spring-back where they are.
    void stopScroll();
    // Moves the content by `amount` design units at once (positive brings up what lies
    // below), never past its ends: a mouse wheel's step.
    void scrollBy(float amount);
    // A finger drags, or the content still moves by itself.
    bool isScrolling() const { return _dragging || _motion != Motion::NONE; }

    void setBounceEnabled(bool on) { _bounce = on; }
    void setInertiaScrollEnabled(bool on) { _inertia = on; }
    void setScrollBarEnabled(bool on) { _scrollBar = on; }
    bool isScrollBarEnabled() const { return _scrollBar; }
    // 0 .. 1: the bar shows while the content moves and fades when it rests.
    float getScrollBarOpacity() const;

    void update(float dt) override;

protected:
    ScrollView();
    bool init() override;
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget* source) override;
    const std::vector<Node*>& cloneableChildren() const override;
    void drawOverlay(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

    bool onTouchBegan(const Vec2& worldPoint) override;
    void onTouchMoved(const Vec2& worldPoint) override;
    void onTouchEnded(const Vec2& worldPoint) override;
    void onTouchCancelled(const Vec2& worldPoint) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint) override;

    // The inner container gained or lost a child (a list view re-lays its items).
    virtual void onContainerChildAdded(Node*) {}
    virtual void onContainerChildRemoved(Node*) {}

private:
    friend class InnerContainer;
    enum class Motion { NONE, AUTO, INERTIA };

    float lowestY() const;
    bool outOfBounds() const;
    float clampedY(float y) const;
    void setInnerY(float y);
    void startAutoScroll(float targetY, float seconds, bool attenuated);
    void stepAutoScroll(float dt);
    void stepInertia(float dt);
    void springBackIfNeeded();

    void fingerDown(const Vec2& worldPoint);
    void fingerMoved(const Vec2& worldPoint, Widget* sender);
    void fingerUp();

    Layout* _inner = nullptr;
    Motion _motion = Motion::NONE;
    float _autoFrom = 0, _autoTo = 0, _autoSeconds = 0;
    double _autoElapsed = 0;  // float frame steps drift a frame late over long scrolls
    bool _autoAttenuated = false;
    float _velocity = 0;
    bool _touching = false, _dragging = false;
    Vec2 _fingerStart, _fingerLast;
    std::deque<std::pair<double, float>> _samples;  // (time, container y) while dragging
    float _sinceMoved = 1e9f;
    bool _bounce = true, _inertia = true, _scrollBar = true;
};

// The parent as a layout author sees it: a scroll view's inner container is
// skipped, so an item's parent is the scroll view.
Node* logicalParent(const Node* node);

// The mouse wheel: scrolls the scroll view drawn topmost under the world point in `root`'s
// tree by `amount` (as scrollBy). False when no scroll view is there.
bool scrollViewAt(Node* root, const Vec2& worldPoint, float amount);

}  // namespace engine::ui
