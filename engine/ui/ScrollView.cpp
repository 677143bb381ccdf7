/*
 * Moves one inner layout up and down behind a clipped view. The container's y runs from lowestY(),
 * zero or negative, where the top shows, up to 0, where the bottom shows. Touches on the view and
 * touches passed up by child widgets both end in fingerDown, fingerMoved and fingerUp; the last
 * may start inertia or a spring back, which update() then steps frame by frame through _motion. A
 * new touch or a jump stops the running motion first. _sinceMoved goes back to 0 when scrolling
 * moves the content and times the fading of the scroll bar.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

namespace {
constexpr float kDragThreshold = 8;     // units a finger moves before the content follows it
constexpr float kInertiaDecay = 3;      // per second: a flick at v travels about v / 3
constexpr float kOverscrollDecay = 25;  // per second, past an end
constexpr float kMinInertiaSpeed = 30;  // units per second
constexpr float kSpringBackSeconds = 0.3f;
constexpr double kVelocityWindow = 0.1;  // seconds of drag used for the flick speed
constexpr float kBarWidth = 6, kBarMargin = 4, kMinBarLength = 20;
// The bar stays for 0.6 s after the last move and is gone 0.3 s later.
constexpr float kBarLinger = 0.6f, kBarFade = 0.3f;
constexpr Color3B kBarColor{52, 52, 52};
constexpr uint8_t kBarAlpha = 160;

double now() {
    return Director::getInstance()->getTotalTime();
}
}  // namespace

// Tells its scroll view about every child it gains or loses, whichever way.
class InnerContainer : public Layout {
public:
    static InnerContainer* create(ScrollView* owner) {
        auto* c = new InnerContainer(owner);
        return autoreleased(c, c->init());
    }
    // The container may still lose children while the view is being destroyed; with a null owner
    // those removals tell no one.
    void detachOwner() { _owner = nullptr; }

    // Hands on to the next overload, which tells the owner, so one add is reported once.
    void addChild(Node* child) override { addChild(child, child ? child->getLocalZOrder() : 0); }
    void addChild(Node* child, int z) override {
        Layout::addChild(child, z);
        added(child);
    }
    void addChild(Node* child, int z, int tag) override {
        Layout::addChild(child, z, tag);
        added(child);
    }
    void addChild(Node* child, int z, const std::string& name) override {
        Layout::addChild(child, z, name);
        added(child);
    }
    void removeChild(Node* child, bool cleanup) override {
        if (!child || child->getParent() != this) return;
        // The removal may drop the last reference, and the owner still gets the child afterwards.
        RefPtr<Node> keep(child);
        Layout::removeChild(child, cleanup);
        if (_owner) _owner->onContainerChildRemoved(child);
    }
    void removeAllChildrenWithCleanup(bool cleanup) override {
        // Works on a copy, since each removal changes the live list, and goes through
        // removeChild() so that the owner hears of it.
        std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
        for (auto& c : children)
            removeChild(c.get(), cleanup);
    }

private:
    explicit InnerContainer(ScrollView* owner) : _owner(owner) {}
    // The parent check leaves out an add that did not take.
    void added(Node* child) {
        if (_owner && child && child->getParent() == this) _owner->onContainerChildAdded(child);
    }
    ScrollView* _owner;
};

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    // The cast holds because init() alone sets _inner; it is still null if Layout::init() failed.
    if (_inner) static_cast<InnerContainer*>(_inner)->detachOwner();
}

ScrollView* ScrollView::create() {
    auto* s = new ScrollView();
    return autoreleased(s, s->init());
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _inner = InnerContainer::create(this);
    // The base's addChild, as the view's own would put the container into itself.
    Layout::addChild(_inner, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

// Content ------------------------------------------------------------------

const Size& ScrollView::getInnerContainerSize() const {
    return _inner->getContentSize();
}
Vec2 ScrollView::getInnerContainerPosition() const {
    return _inner->getPosition();
}

// The top edge is the fixed point. With a view of 400 and a container of 1000 at y -300, the top
// is at 700; growing to 1500 puts y at 700 - 1500 = -800.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    float oldTop = _inner->getPositionY() + _inner->getContentSize().height;
    Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // Set before the position, because clampedY() reads the new height.
    _inner->setContentSize(fitted);
    // Keep what is at the top of the view there.
    _inner->setPosition(0, clampedY(oldTop - fitted.height));
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Fits the container to the new view: it grows with a larger one but keeps its height when the
    // view shrinks. There is no container yet for a size set before init() makes it.
    if (_inner) setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::addChild(Node* child) {
    _inner->addChild(child);
}
void ScrollView::addChild(Node* child, int z) {
    _inner->addChild(child, z);
}
void ScrollView::addChild(Node* child, int z, int tag) {
    _inner->addChild(child, z, tag);
}
void ScrollView::addChild(Node* child, int z, const std::string& name) {
    _inner->addChild(child, z, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == _inner)
        _inner->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // The container itself stays, since the other methods use it unchecked.
    _inner->removeAllChildrenWithCleanup(cleanup);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return _inner->getChildByName(name);
}
Node* ScrollView::getChildByTag(int tag) const {
    return _inner->getChildByTag(tag);
}

// copyChildren() adds the copies through addChild(), which puts them into the clone's own
// container; the view's direct children would bring the container along as content.
const std::vector<Node*>& ScrollView::cloneableChildren() const {
    return _inner->getChildren();
}

void ScrollView::copySpecialProperties(const Widget* source) {
    Layout::copySpecialProperties(source);
    auto* s = dynamic_cast<const ScrollView*>(source);
    if (!s) return;
    _bounce = s->_bounce;
    _inertia = s->_inertia;
    _scrollBar = s->_scrollBar;
    // Size before position, as setting the size moves the container. Motion is not copied, so a
    // clone made in mid-scroll starts at rest.
    setInnerContainerSize(s->getInnerContainerSize());
    _inner->setPosition(s->getInnerContainerPosition());
}

// Positions ----------------------------------------------------------------

// The container's y with its top at the view's top; 0 shows its bottom.
float ScrollView::lowestY() const {
    // A view of 400 over a container of 1000 gives -600. The min keeps this at 0 for a shorter
    // container, as std::clamp needs a lower bound no greater than the upper.
    return std::min(0.f, getContentSize().height - _inner->getContentSize().height);
}

float ScrollView::clampedY(float y) const {
    return std::clamp(y, lowestY(), 0.f);
}

bool ScrollView::outOfBounds() const {
    float y = _inner->getPositionY();
    return y < lowestY() || y > 0;
}

// With bounce on, y may lie past an end. An unchanged y leaves _sinceMoved alone, so the bar can
// fade.
void ScrollView::setInnerY(float y) {
    if (!_bounce) y = clampedY(y);
    if (y == _inner->getPositionY()) return;
    _inner->setPosition(0, y);
    _sinceMoved = 0;
}

// With lowestY() at -600, y -150 gives 75. Content pulled past an end gives less than 0 or more
// than 100: y 60 gives 110.
float ScrollView::getScrolledPercentVertical() const {
    float low = lowestY();
    if (low == 0) return 0;
    return (1 - _inner->getPositionY() / low) * 100.f;
}

void ScrollView::jumpToPercentVertical(float percent) {
    // A motion still running would overwrite the jump in the next frame.
    stopScroll();
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    setInnerY(lowestY() * (1 - p));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    startAutoScroll(lowestY() * (1 - p), seconds, attenuated);
}

void ScrollView::stopScroll() {
    _motion = Motion::NONE;
    _velocity = 0;
}

void ScrollView::scrollBy(float amount) {
    stopScroll();
    // Clamped here because setInnerY() lets content past the ends when bounce is on.
    float y = clampedY(_inner->getPositionY() + amount);
    if (y == _inner->getPositionY()) return;
    _inner->setPosition(0, y);
    _sinceMoved = 0;
}

namespace {
// The last scroll view in drawing order under the point: getChildren() is already in that order
// (by z order, then as added).
ScrollView* topmostScrollView(Node* node, const Vec2& p) {
    // Children are asked before the node itself, so a scroll view nested in another wins. A hidden
    // child is skipped with its whole subtree.
    const std::vector<Node*>& children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (ScrollView* found = (*it)->isVisible() ? topmostScrollView(*it, p) : nullptr) return found;
    auto* view = dynamic_cast<ScrollView*>(node);
    if (view && view->isVisibleOnScreen() && view->hitTest(p) && view->isClippingParentContainsPoint(p))
        return view;
    return nullptr;
}
}  // namespace

// True means a view was found, not that it moved: one already at its end takes the step too.
bool scrollViewAt(Node* root, const Vec2& worldPoint, float amount) {
    ScrollView* view = root ? topmostScrollView(root, worldPoint) : nullptr;
    if (view) view->scrollBy(amount);
    return view != nullptr;
}

void ScrollView::startAutoScroll(float targetY, float seconds, bool attenuated) {
    // No time means a jump; it also keeps stepAutoScroll() from dividing by zero.
    if (seconds <= 0) {
        stopScroll();
        setInnerY(targetY);
        return;
    }
    _motion = Motion::AUTO;
    _autoFrom = _inner->getPositionY();
    _autoTo = targetY;
    _autoSeconds = seconds;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
}

// Motion -------------------------------------------------------------------

void ScrollView::update(float dt) {
    // Counted before the step, which sets it back to 0 if the content moves.
    _sinceMoved += dt;
    // A scroll started by code during a drag waits until the finger lets go.
    if (_dragging) return;
    if (_motion == Motion::AUTO)
        stepAutoScroll(dt);
    else if (_motion == Motion::INERTIA)
        stepInertia(dt);
}

void ScrollView::stepAutoScroll(float dt) {
    _autoElapsed += dt;
    float t = std::min(1.f, static_cast<float>(_autoElapsed / _autoSeconds));
    // A sum that rounding left just short of the end counts as the end, or the scroll would take
    // one more frame.
    if (_autoElapsed + kActionTimeEpsilon >= _autoSeconds) t = 1;
    // Attenuated, half the time covers 1 - 0.125 = 87.5% of the way.
    float f = _autoAttenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    setInnerY(_autoFrom + (_autoTo - _autoFrom) * f);
    if (t >= 1) _motion = Motion::NONE;
}

void ScrollView::stepInertia(float dt) {
    float before = _inner->getPositionY();
    setInnerY(before + _velocity * dt);
    // Without bounce an end stops the content dead.
    bool blocked = _inner->getPositionY() == before;
    // The exponential makes the slowdown independent of the frame rate: at 60 frames per second
    // about 0.95 of the speed is left after a frame, past an end about 0.66.
    _velocity *= std::exp(-(outOfBounds() ? kOverscrollDecay : kInertiaDecay) * dt);
    if (blocked || std::fabs(_velocity) < kMinInertiaSpeed) {
        _motion = Motion::NONE;
        _velocity = 0;
        springBackIfNeeded();
    }
}

void ScrollView::springBackIfNeeded() {
    if (outOfBounds()) startAutoScroll(clampedY(_inner->getPositionY()), kSpringBackSeconds, true);
}

// Touch --------------------------------------------------------------------

bool ScrollView::onTouchBegan(const Vec2& p) {
    if (!Layout::onTouchBegan(p)) return false;
    fingerDown(p);
    return true;
}

void ScrollView::onTouchMoved(const Vec2& p) {
    Layout::onTouchMoved(p);
    // The touch began on the view itself, so there is no child to take it from.
    fingerMoved(p, nullptr);
}

void ScrollView::onTouchEnded(const Vec2& p) {
    Layout::onTouchEnded(p);
    fingerUp();
}

void ScrollView::onTouchCancelled(const Vec2& p) {
    Layout::onTouchCancelled(p);
    fingerUp();
}

// Child widgets call this through Widget::propagate(). They go on sending moves after
// fingerMoved() has cancelled their own touch, and those moves carry the drag.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& p) {
    if (!isTouchEnabled()) return;  // a locked view does not scroll under its buttons either
    switch (type) {
        case TouchEventType::BEGAN:
            fingerDown(p);
            break;
        case TouchEventType::MOVED:
            fingerMoved(p, sender);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELLED:
            fingerUp();
            break;
    }
}

void ScrollView::fingerDown(const Vec2& worldPoint) {
    // A finger on moving content catches it.
    stopScroll();
    _touching = true;
    _dragging = false;
    // Measured in the view's space; the container's would move along with the drag.
    _fingerStart = _fingerLast = convertToNodeSpace(worldPoint);
    _samples.clear();
}

void ScrollView::fingerMoved(const Vec2& worldPoint, Widget* sender) {
    if (!_touching) return;
    Vec2 p = convertToNodeSpace(worldPoint);
    if (!_dragging) {
        // _fingerLast stays at the start until the threshold is passed, so the content then
        // catches up: moves of 5 and then 10 units from the start give a first step of 10.
        if (std::fabs(p.y - _fingerStart.y) <= kDragThreshold) return;
        _dragging = true;
        if (sender) sender->cancelCurrentTouch();
    }
    float dy = p.y - _fingerLast.y;
    _fingerLast = p;
    // Past an end the content follows the finger at half speed.
    if (outOfBounds()) dy *= 0.5f;
    setInnerY(_inner->getPositionY() + dy);
    double t = now();
    // Records the container, not the finger, so half speed and a blocked end count in the flick
    // speed.
    _samples.emplace_back(t, _inner->getPositionY());
    // Keeps at least two samples, the fewest that give a speed.
    while (_samples.size() > 2 && t - _samples.front().first > kVelocityWindow)
        _samples.pop_front();
}

void ScrollView::fingerUp() {
    if (!_touching) return;
    _touching = false;
    bool wasDragging = _dragging;
    _dragging = false;
    // A tap that never became a drag leaves the content alone.
    if (!wasDragging) return;
    _velocity = 0;
    if (_inertia && _samples.size() >= 2) {
        double dt = _samples.back().first - _samples.front().first;
        // A finger that rested over 0.1 s before lifting gives no flick, and equal times would
        // divide by zero. From y -300 to -240 in 0.08 s is 750 units per second.
        if (dt > 0 && now() - _samples.back().first <= kVelocityWindow)
            _velocity = static_cast<float>((_samples.back().second - _samples.front().second) / dt);
    }
    // Inertia checks for a spring back when it ends; a slower release does so at once.
    if (std::fabs(_velocity) >= kMinInertiaSpeed)
        _motion = Motion::INERTIA;
    else
        springBackIfNeeded();
}

// Scroll bar ---------------------------------------------------------------

float ScrollView::getScrollBarOpacity() const {
    if (!_scrollBar || _inner->getContentSize().height <= getContentSize().height) return 0;
    if (isScrolling() || _sinceMoved <= kBarLinger) return 1;
    // 0.75 s after the last move this gives 1 - 0.15 / 0.3 = 0.5.
    return std::max(0.f, 1 - (_sinceMoved - kBarLinger) / kBarFade);
}

void ScrollView::drawOverlay(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    float shown = getScrollBarOpacity();
    if (shown <= 0) return;
    const Size& view = getContentSize();
    float inner = _inner->getContentSize().height;
    // The bar is to the view as the view is to the content: 400 over 1000 gives 160, which leaves
    // 240 to travel, so at 25% its bottom is at 180. The opacity check has ruled out an inner
    // height of 0.
    float length = std::max(kMinBarLength, view.height * view.height / inner);
    float travel = view.height - length;
    // Clamped so that the bar stays inside the view while the content is pulled past an end.
    float bottom = travel * (1 - std::clamp(getScrolledPercentVertical(), 0.f, 100.f) / 100.f);
    auto alpha = static_cast<uint8_t>(kBarAlpha * shown * opacity / 255);
    renderer.drawTexturedRect(nullptr, BlendFunc::premultiplied(),
                              translated(world, view.width - kBarWidth - kBarMargin, bottom),
                              Size(kBarWidth, length), premultipliedColor(kBarColor, alpha));
}

Node* logicalParent(const Node* node) {
    Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return nullptr;
    auto* scroll = dynamic_cast<ScrollView*>(parent->getParent());
    // Only the container is skipped; a node deeper in the content gets its real parent.
    if (scroll && scroll->getInnerContainer() == parent) return scroll;
    return parent;
}

}  // namespace engine::ui
