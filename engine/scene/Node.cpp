/*
 * Keeps a tree of reference-counted nodes in which a parent holds a reference to each child and a
 * child holds a plain pointer back. Children join through insertChild and leave through
 * detachChild, which also run the enter and exit callbacks when the tree is running. Draw order is
 * worked out lazily: changes mark the list dirty and getChildren sorts it on the next read.
 * Actions and timed callbacks live in the Director's managers under the node's pointer, so onEnter
 * resumes them, onExit pauses them and the destructor takes them out. visit hands transform,
 * opacity and colour down the tree, while the world and displayed-value getters walk up the parent
 * chain.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// One counter serves all parents, so a later insertion or reorder gets a higher number whichever
// parent it happens under. The first value is 1, which leaves 0 for nodes that were never added.
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}
}  // namespace

Node::Node() = default;

// The managers know this node by its raw pointer, so it has to be taken out of them before the
// memory goes. No exit callbacks run here. A child that someone else still retains outlives its
// parent, hence the cleared _parent before the release.
Node::~Node() {
    Director* d = Director::getInstance();
    d->getActionManager()->forgetTarget(this);
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getScheduler()->resumeTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    auto* n = new Node();
    return autoreleased(n, n->init());
}

// Tree ------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child gets z 0 here just to avoid the dereference; the two-argument overload then
    // ignores it.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before the insertion, because inserting into a running parent calls the child's onEnter
    // at once and that code may read the tag.
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->_name = name;
    insertChild(child, localZOrder);
}

// Common end of the addChild overloads. A child that already has a parent is left where it is, so
// moving a node means removing it first. The retain here is paired with the release in detachChild
// or in the destructor.
void Node::insertChild(Node* child, int z) {
    if (child->_parent || child == this) return;  // a node has one parent
    child->retain();
    child->_parent = this;
    child->_localZOrder = z;
    child->_orderOfArrival = nextArrival();
    _children.push_back(child);
    _childrenDirty = true;
    // Under a parent that is not running yet, the child waits and is entered by the parent's own
    // onEnter.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    // Keep the child alive through its own exit callbacks.
    RefPtr<Node> keep(child);
    // Erased before the callbacks run, so a callback that removes the same child again finds
    // nothing in the list and returns. _parent stays set until the end, so exit and cleanup code
    // can still reach the parent.
    _children.erase(it);
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the node's actions and schedules stay registered, paused by onExit if it was
    // running, and carry on when it is added again.
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->_parent == this) detachChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit callbacks may change _children, so the loop runs over a copy. The extra retains keep
    // the pointers valid if a callback removes a sibling; detachChild then skips that sibling
    // because it is no longer in the list.
    std::vector<Node*> copy = _children;
    for (Node* c : copy)
        c->retain();
    for (Node* c : copy)
        detachChild(c, cleanup);
    for (Node* c : copy)
        c->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Const because it runs from getters; the list and its flag are mutable for this. Children with
// (z, arrival) of (0, 3), (0, 5) and (-1, 7) come out as 7, 3, 5.
void Node::sortChildrenIfNeeded() const {
    if (!_childrenDirty) return;
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

// Returns the live list, not a copy. Adding or removing a child while iterating over it
// invalidates the iterators, so the life-cycle methods copy it first.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return _children;
}

// When several children share a tag, the first in draw order wins, so removeChildByTag removes one
// child per call.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren())
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (c->_name == name) return c;
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats a direct child that comes later.
Node* Node::findChildByName(const std::string& name) const {
    for (Node* c : getChildren()) {
        if (c->_name == name) return c;
        if (Node* found = c->findChildByName(name)) return found;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    // The fresh arrival number puts the child last among those with the same z, even when z itself
    // does not change.
    child->_orderOfArrival = nextArrival();
    _childrenDirty = true;
}

// Without a parent the value is just stored, and addChild(child) picks it up later.
void Node::setLocalZOrder(int z) {
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

// Geometry --------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    _position = p;
}
void Node::setAnchorPoint(const Vec2& a) {
    _anchorPoint = a;
}
void Node::setContentSize(const Size& s) {
    _contentSize = s;
}
void Node::setScale(float s) {
    _scaleX = _scaleY = s;
}
// Goes through the virtual per-axis setters, so a subclass overriding those sees the change. The
// one-argument form writes both fields directly.
void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}
void Node::setScaleX(float s) {
    _scaleX = s;
}
void Node::setScaleY(float s) {
    _scaleY = s;
}
void Node::setRotation(float degrees) {
    _rotation = degrees;
}

// All four corners are needed because rotation or a negative scale changes which of them is the
// smallest. Size (100, 40), anchor (0.5, 0.5), scale 2, no rotation and position (10, 20) give
// corners from (-90, -20) to (110, 60), so a box of 200 by 80.
Rect Node::getBoundingBox() const {
    AffineTransform t = getNodeToParentTransform();
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({_contentSize.width, 0}), t.apply({0, _contentSize.height}),
                       t.apply({_contentSize.width, _contentSize.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform Node::getNodeToParentTransform() const {
    // Scale and rotate about the anchor point, which sits at the position.
    float radians = -_rotation * 3.14159265358979f / 180.f;  // clockwise for positive degrees
    float c = std::cos(radians), s = std::sin(radians);
    if (_rotation == 0) c = 1, s = 0;
    Vec2 anchor(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
    AffineTransform t;
    t.a = c * _scaleX;
    t.b = s * _scaleX;
    t.c = -s * _scaleY;
    t.d = c * _scaleY;
    // The translation is chosen so that the anchor lands exactly on the position. With size (100,
    // 40), anchor (0.5, 0.5), scale 2 and position (10, 20), the anchor is (50, 20), tx is 10 -
    // 100 = -90 and ty is 20 - 40 = -20.
    t.tx = _position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = _position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

// Each ancestor is multiplied on the left, so a point passes through the node's own transform
// first and the root's last. Nothing is cached; the cost grows with depth.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

// With size (100, 40) and anchor (0.5, 0.5), the node-space point (60, 20) becomes (10, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    Vec2 anchor(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
    return convertToNodeSpace(world) - anchor;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    Vec2 anchor(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
    return convertToWorldSpace(local + anchor);
}

// Colour and opacity ----------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    unsigned value = _opacity;
    // Stops at the first parent that does not cascade, which also shuts out everything above it.
    // Opacity 128 under a cascading parent of 128 gives 128 * 128 / 255 = 64, rounded down.
    for (const Node* child = this; child->_parent; child = child->_parent) {
        if (!child->_parent->_cascadeOpacity) break;
        value = value * child->_parent->_opacity / 255;
    }
    return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = _color.r, g = _color.g, b = _color.b;
    for (const Node* child = this; child->_parent; child = child->_parent) {
        const Node* p = child->_parent;
        if (!p->_cascadeColor) break;
        r = r * p->_color.r / 255;
        g = g * p->_color.g / 255;
        b = b * p->_color.b / 255;
    }
    return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// Life cycle ------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks is entered by
    // insertChild; it is not in the copy taken below and is not entered twice here.
    _running = true;
    std::vector<RefPtr<Node>> copy(getChildren().begin(), getChildren().end());
    for (auto& c : copy)
        if (c->_parent == this) c->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> copy(getChildren().begin(), getChildren().end());
    for (auto& c : copy)
        if (c->_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> copy(getChildren().begin(), getChildren().end());
    for (auto& c : copy)
        if (c->_parent == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added during their callbacks is not entered
    // into a tree that is leaving.
    _running = false;
    std::vector<RefPtr<Node>> copy(getChildren().begin(), getChildren().end());
    for (auto& c : copy)
        if (c->_parent == this) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> copy(getChildren().begin(), getChildren().end());
    for (auto& c : copy)
        c->cleanup();
}

// Actions ---------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that is not running, or is paused, is added in the paused state
    // and starts with resume(), which onEnter calls.
    actions()->addAction(action, this, !_running || scheduler()->isTargetPaused(this));
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}
void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// Schedules -------------------------------------------------------------

// Callbacks keep their node alive while they run, so a node may remove itself from one.
void Node::scheduleUpdate() {
    scheduler()->scheduleUpdate(
        this, 0,
        [this](float dt) {
            RefPtr<Node> keep(this);
            update(dt);
        },
        !_running);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const Callback& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const Callback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The callback is captured by value, so the caller's function object need not outlive this
    // call.
    auto keepingAlive = [this, callback](float dt) {
        RefPtr<Node> keep(this);
        callback(dt);
    };
    scheduler()->schedule(this, key, keepingAlive, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(const Callback& callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call, made after the delay.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

// Acts on this node alone; children are paused by their own onExit when the tree stops.
void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// Drawing ---------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    // A hidden node hides its whole subtree, since the children are reached from here.
    if (!_visible) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    uint8_t opacity = static_cast<uint8_t>(unsigned(_opacity) * parentOpacity / 255);
    Color3B color(static_cast<uint8_t>(unsigned(_color.r) * parentColor.r / 255),
                  static_cast<uint8_t>(unsigned(_color.g) * parentColor.g / 255),
                  static_cast<uint8_t>(unsigned(_color.b) * parentColor.b / 255));
    // With cascading off, children start again from full opacity, so the ancestors' fading does
    // not reach them either. Colour works the same way with white.
    uint8_t childOpacity = _cascadeOpacity ? opacity : 255;
    Color3B childColor = _cascadeColor ? color : Color3B::white();
    // Drawing may drop the last outside reference to this node, and the loops below still read its
    // children.
    RefPtr<Node> keep(this);
    const auto& children = getChildren();
    size_t i = 0;
    // Relies on the sorted order: the first child with z of 0 or more ends this loop, and the
    // second loop continues from the same index after the node has drawn itself. Indexes are used
    // because a child added during a visit may reallocate the list.
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i)
        children[i]->visit(renderer, world, childOpacity, childColor);
    draw(renderer, world, opacity, color);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, world, childOpacity, childColor);
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t, const Color3B&) {}

}  // namespace engine
