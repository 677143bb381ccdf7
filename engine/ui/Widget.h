#pragma once
// The base of every touchable UI element. A widget hears touches through its
// own one-by-one listener (scene-graph priority, so the widget drawn on top is
// asked first) and reports them to one callback as began, moved, ended or
// cancelled. A touch that lifts outside the widget ends as cancelled, so
// buttons act only when the finger is released on them.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenDock.h"

namespace engine::ui {

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3 };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();

    // Kind name as layout files spell it ("Button", "ListView", ...).
    virtual const char* getKind() const { return "Node"; }
    // True for this kind and every kind it derives from.
    virtual bool isKindOf(std::string_view kind) const { return kind == "Node"; }

    // Touch ----------------------------------------------------------------
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A dimmed widget shows its disabled look and ignores touches.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // True while a finger holds the widget and is over it.
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool on);
    // Ancestors hear the touches of their children (a scroll view uses this to
    // take over a drag that began on a button).
    void setPropagateTouchEvents(bool on) { _propagateTouchEvents = on; }
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }

    // Is the world point on the widget? Measured in the widget's own space.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // The widget and all its ancestors are visible.
    bool isVisibleOnScreen() const;
    // No clipping ancestor cuts the point away.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    // Ends the current touch of this widget as cancelled; the finger's later
    // moves and release still reach the ancestors, not this widget's callback.
    void cancelCurrentTouch();

    // Copies ------------------------------------------------------------------
    // A deep copy with children; touch callbacks are not copied.
    Widget* clone() const;

    // Size -------------------------------------------------------------------
    // Picture and text widgets take the size of what they show until a size
    // is set; a set size stretches the picture instead.
    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }

    // A touch held when the widget leaves the stage is forgotten.
    void onExit() override;

    // The layout file a loaded tree came from; the loader marks its root (a
    // clone keeps the mark), so look-ups can name the file (engine/ui/Find.h).
    void setLayoutFile(std::string file) { _layoutFile = std::move(file); }
    const std::string& getLayoutFile() const { return _layoutFile; }

    // Layout clipping (Layout turns it on); children outside are neither drawn nor touched.
    virtual bool isClippingEnabled() const { return false; }

    // Screen docking (ScreenDock.h) ----------------------------------------
    void setDock(Dock dock) { _dock = dock; }
    Dock getDock() const { return _dock; }
    // Moves the widget by how much `offset` differs from the one it had; a timeline adds the
    // offset to the positions it sets, so a docked widget's animation plays where it went.
    void setDockOffset(const Vec2& offset);
    const Vec2& getDockOffset() const { return _dockOffset; }

protected:
    Widget();
    bool init() override;

    // Fresh object of the same class, before properties are copied.
    virtual Widget* createCloneInstance() const { return Widget::create(); }
    // Copies this class's own properties (subclasses chain to their base).
    virtual void copySpecialProperties(const Widget* source);
    // Children to copy (a scroll view hands out its inner container's).
    virtual const std::vector<Node*>& cloneableChildren() const { return getChildren(); }

    // Natural size of what the widget shows (picture, text).
    virtual Size naturalSize() const { return _contentSize; }
    // Call when the natural size changed.
    void updateNaturalSize();

    // Pressed look changed (finger held on or off the widget).
    virtual void onPressStateChanged() {}
    virtual void onBrightChanged() {}
    // A descendant's touch, passed up the tree before the descendant acts on it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint);

    // What the widget does with its own touches (a scroll view overrides to scroll).
    virtual bool onTouchBegan(const Vec2& worldPoint);
    virtual void onTouchMoved(const Vec2& worldPoint);
    virtual void onTouchEnded(const Vec2& worldPoint);
    virtual void onTouchCancelled(const Vec2& worldPoint);

    void setHighlighted(bool on);
    void emit(TouchEventType type);
    void propagate(TouchEventType type, const Vec2& worldPoint);

private:
    void copyBaseProperties(const Widget* source);
    void copyChildren(const Widget* source);

    RefPtr<EventListenerTouchOneByOne> _listener;
    TouchCallback _touchCallback;
    bool _ignoreSize = true;
    bool _touchEnabled = false;
    bool _bright = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _touchActive = false;
    bool _touchCancelled = false;
    std::string _layoutFile;
    Dock _dock = Dock::BOTTOM;
    Vec2 _dockOffset;
};

// Depth-first search of root and its whole subtree for a widget by name.
Widget* seekWidgetByName(Node* root, const std::string& name);

}  // namespace engine::ui
