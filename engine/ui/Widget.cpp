/*
 * Gives nodes a size that can follow their content, touch handling and copying. While touch is
 * enabled, a listener feeds the onTouch methods, which pass the event to the ancestor widgets
 * before running the widget's own callback. _touchActive marks the one finger being followed, and
 * _touchCancelled marks a touch an ancestor took away: the widget then stays silent but still
 * passes the events on. clone() copies base properties, then the subclass's own, then the
 * children.
 */
#include "engine/ui/Widget.h"

#include "engine/Director.h"
#include "engine/event/EventDispatcher.h"

namespace engine::ui {

Widget::Widget() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Widget* Widget::create() {
    auto* w = new Widget();
    return autoreleased(w, w->init());
}

bool Widget::init() {
    return Node::init();
}

// Size ---------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // A size set by hand ends the following of the content; updateNaturalSize() calls Node's
    // version so that the flag survives.
    _ignoreSize = false;
    Node::setContentSize(size);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    if (ignore) updateNaturalSize();
}

void Widget::updateNaturalSize() {
    if (_ignoreSize) Node::setContentSize(naturalSize());
}

// Touch --------------------------------------------------------------------

void Widget::setTouchEnabled(bool on) {
    if (on == _touchEnabled) return;
    _touchEnabled = on;
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    if (!on) {
        events->removeEventListener(_listener.get());
        _listener.reset();
        // A touch cut off here gets no end, and a flag left set would refuse the next one.
        _touchActive = false;
        setHighlighted(false);
        return;
    }
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(_swallowTouches);
    _listener->onTouchBegan = [this](Touch* t) {
        // The handler may lead to this widget's removal; the reference keeps it alive until the
        // handler returns.
        RefPtr<Widget> keep(this);
        return onTouchBegan(t->getLocation());
    };
    _listener->onTouchMoved = [this](Touch* t) {
        RefPtr<Widget> keep(this);
        onTouchMoved(t->getLocation());
    };
    _listener->onTouchEnded = [this](Touch* t) {
        RefPtr<Widget> keep(this);
        onTouchEnded(t->getLocation());
    };
    _listener->onTouchCancelled = [this](Touch* t) {
        RefPtr<Widget> keep(this);
        onTouchCancelled(t->getLocation());
    };
    events->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void Widget::setBright(bool bright) {
    if (bright == _bright) return;
    _bright = bright;
    if (!bright) setHighlighted(false);
    onBrightChanged();
}

void Widget::setSwallowTouches(bool on) {
    _swallowTouches = on;
    if (_listener) _listener->setSwallowTouches(on);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Scaled to nothing (a popup about to grow): there is no inverse, so nothing can be hit.
    AffineTransform world = getNodeToWorldTransform();
    if (world.a * world.d - world.b * world.c == 0) return false;
    Vec2 local = world.inverse().apply(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Starts at the parent: a widget's own clipping does not limit its own touches.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<const Widget*>(n);
        if (w && w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

void Widget::onExit() {
    // Leaving the scene in mid-touch must not block touches after a return.
    _touchActive = false;
    setHighlighted(false);
    Node::onExit();
}

bool Widget::onTouchBegan(const Vec2& p) {
    if (_touchActive) return false;  // one finger at a time
    if (!_touchEnabled || !_bright || !isVisibleOnScreen() || !hitTest(p) ||
        !isClippingParentContainsPoint(p))
        return false;
    _touchActive = true;
    _touchCancelled = false;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, p);
    // An ancestor may already have cancelled the touch while it was passed up; the callback then
    // gets no BEGAN.
    if (!_touchCancelled) emit(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(const Vec2& p) {
    // Passed up before the check, so a scroll view that took the touch still gets its moves.
    propagate(TouchEventType::MOVED, p);
    if (_touchCancelled || !_touchActive) return;
    setHighlighted(_bright && hitTest(p) && isClippingParentContainsPoint(p));
    emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(const Vec2& p) {
    propagate(TouchEventType::ENDED, p);
    if (_touchCancelled || !_touchActive) return;
    // Cleared before the callback, which may change or remove the widget.
    _touchActive = false;
    bool inside = _bright && hitTest(p) && isClippingParentContainsPoint(p);
    setHighlighted(false);
    // A finger lifted outside the widget reports CANCELLED, so ENDED can be read as a click.
    emit(inside ? TouchEventType::ENDED : TouchEventType::CANCELLED);
}

void Widget::onTouchCancelled(const Vec2& p) {
    propagate(TouchEventType::CANCELLED, p);
    if (_touchCancelled || !_touchActive) return;
    _touchActive = false;
    setHighlighted(false);
    emit(TouchEventType::CANCELLED);
}

// Tells the widget's own callback but not the ancestors: the one that takes the touch would read a
// CANCELLED as the finger lifting and end its drag.
void Widget::cancelCurrentTouch() {
    if (!_touchActive || _touchCancelled) return;
    _touchCancelled = true;
    _touchActive = false;
    setHighlighted(false);
    emit(TouchEventType::CANCELLED);
}

void Widget::setHighlighted(bool on) {
    if (on == _highlighted) return;
    _highlighted = on;
    onPressStateChanged();
}

void Widget::emit(TouchEventType type) {
    if (!_touchCallback) return;
    // The callback may replace itself or remove this widget.
    TouchCallback callback = _touchCallback;
    callback(this, type);
}

void Widget::propagate(TouchEventType type, const Vec2& worldPoint) {
    if (!_propagateTouchEvents) return;
    // Collected and retained first, nearest ancestor first, since an intercept may run callbacks
    // that change the tree.
    std::vector<RefPtr<Widget>> ancestors;
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) ancestors.emplace_back(w);
    for (auto& w : ancestors)
        w->interceptTouchEvent(type, this, worldPoint);
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, const Vec2&) {}

// Copies -------------------------------------------------------------------

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyBaseProperties(this);
    copy->copySpecialProperties(this);
    copy->copyChildren(this);
    return copy;
}

// The touch callback is not among the properties copied here.
void Widget::copyBaseProperties(const Widget* s) {
    setName(s->getName());
    setTag(s->getTag());
    setLocalZOrder(s->getLocalZOrder());
    setAnchorPoint(s->getAnchorPoint());
    setContentSize(s->getContentSize());
    setPosition(s->getPosition());
    setScaleX(s->getScaleX());
    setScaleY(s->getScaleY());
    setRotation(s->getRotation());
    setVisible(s->isVisible());
    setOpacity(s->getOpacity());
    setColor(s->getColor());
    setCascadeOpacityEnabled(s->isCascadeOpacityEnabled());
    setCascadeColorEnabled(s->isCascadeColorEnabled());
    setSwallowTouches(s->_swallowTouches);
    setPropagateTouchEvents(s->_propagateTouchEvents);
    setTouchEnabled(s->_touchEnabled);
    setBright(s->_bright);
    // After setContentSize(), which clears the flag.
    _ignoreSize = s->_ignoreSize;
    _layoutFile = s->_layoutFile;
    _dock = s->_dock;
    // Copied as a plain value because the copied position already includes it; setDockOffset()
    // would add it twice.
    _dockOffset = s->_dockOffset;
}

void Widget::setDockOffset(const Vec2& offset) {
    // Takes the old offset out as it adds the new one, so repeated calls do not pile up: from y
    // 200, an offset of 50 gives 250, and 80 after that gives 280, not 330.
    setPosition(getPosition() + offset - _dockOffset);
    _dockOffset = offset;
}

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyChildren(const Widget* source) {
    for (Node* child : source->cloneableChildren()) {
        auto* w = dynamic_cast<Widget*>(child);
        if (!w) continue;  // plain nodes added by code are not part of the widget's own tree
        // addChild() is virtual, so a scroll view's copies land in its container.
        if (Widget* copy = w->clone()) addChild(copy, copy->getLocalZOrder());
    }
}

// Look-ups -----------------------------------------------------------------

Widget* seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    // The root is tested first, then each subtree in child order; with duplicate names the first
    // one met wins.
    if (auto* w = dynamic_cast<Widget*>(root); w && w->getName() == name) return w;
    for (Node* child : root->getChildren())
        if (Widget* found = seekWidgetByName(child, name)) return found;
    return nullptr;
}

}  // namespace engine::ui
