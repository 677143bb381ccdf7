/*
 * Delivers touches and keys to registered listeners, the front-most node first. Registration only
 * appends to _listeners; each dispatch walks its own sorted copy, so handlers may add or remove
 * listeners while it runs. Removal clears the flag that canHear tests before a handler is called,
 * which silences a listener still in that copy. A listener that accepts a touch at BEGAN records
 * its id, and the later phases go by that record.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// A listener that is already registered is ignored, so it cannot sit in the list twice. The node
// is kept as a plain pointer, so its listeners must be removed before it is freed.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->_registered) return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_registered = true;
    _listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->_registered) return;
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_registered = true;
    _listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    // Done before the erase, which may drop the last reference. A dispatch in progress sees the
    // cleared flag and skips this listener.
    listener->_registered = false;
    listener->_node = nullptr;
    std::erase_if(_listeners, [&](const auto& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    std::erase_if(_listeners, [&](const RefPtr<EventListener>& l) {
        if (l->_node != node) return false;
        l->_registered = false;
        l->_node = nullptr;
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : _listeners) {
        l->_registered = false;
        l->_node = nullptr;
    }
    _listeners.clear();
}

// Asked during the walk rather than while sorting, since an earlier handler may have disabled or
// removed the listener or paused its node.
bool EventDispatcher::canHear(const EventListener* l) const {
    if (!l->_registered || !l->_enabled) return false;
    if (!l->_node) return true;
    return l->_node->isRunning() && !Director::getInstance()->getScheduler()->isTargetPaused(l->_node);
}

namespace {
// Where a node is drawn among its children: after those with a negative z order at the front.
int selfSlot(const Node* node) {
    // Relies on children being sorted by z order: for -10, 3, 5 the count stops at 1.
    const auto& children = node->getChildren();
    int n = 0;
    while (n < int(children.size()) && children[n]->getLocalZOrder() < 0)
        ++n;
    return n;
}

// A node's place in the running scene's draw order, as the slots along its path from the
// scene: comparing two keys orders the nodes as the walk would draw them (later on top).
// Empty for a node outside the running scene. Only the listeners' nodes are looked at, a
// scene holds far more nodes than listeners.
std::vector<int> drawKey(const Node* node, const Node* scene) {
    std::vector<int> key{selfSlot(node)};
    const Node* n = node;
    for (; n != scene && n->getParent(); n = n->getParent()) {
        const Node* parent = n->getParent();
        const auto& siblings = parent->getChildren();
        int i = int(std::find(siblings.begin(), siblings.end(), n) - siblings.begin());
        // The parent takes one slot among its children, so those drawn after it move up by one.
        // With no negative orders in the scene, its second child gets 1 + 1 = 2. If that node has
        // one negative child, its key is {2, 1} and the child's, a leaf, is {2, 0, 0}, which sorts
        // lower.
        key.push_back(i < selfSlot(parent) ? i : i + 1);
    }
    if (n != scene) return {};
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

// Negative fixed priorities come first, then node-bound listeners, then fixed priorities from zero
// up. The stable sorts keep equal priorities in the order they were added.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    std::vector<RefPtr<EventListener>> before, graph, after;
    for (const auto& l : _listeners) {
        if (l->getKind() != kind) continue;
        if (l->_node)
            graph.push_back(l);
        else if (l->_fixedPriority < 0)
            before.push_back(l);
        else
            after.push_back(l);
    }
    auto byPriority = [](const auto& a, const auto& b) { return a->_fixedPriority < b->_fixedPriority; };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // Holds one key per node, worked out once before sorting. A node outside the running scene
        // has an empty key, which compares lowest and so comes last in this group.
        std::unordered_map<const Node*, std::vector<int>> order;
        const Node* scene = Director::getInstance()->getRunningScene();
        for (const auto& l : graph)
            if (!order.count(l->_node))
                order.emplace(l->_node, scene ? drawKey(l->_node, scene) : std::vector<int>{});
        auto rank = [&](const RefPtr<EventListener>& l) -> const std::vector<int>& {
            return order.at(l->_node);
        };
        // Front-most node first; listeners of one node keep the order they were added in.
        std::stable_sort(graph.begin(), graph.end(),
                         [&](const auto& a, const auto& b) { return rank(a) > rank(b); });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// The references held to scene, node and listeners keep them alive while a handler removes them or
// changes the scene.
void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch) {
    if (!_enabled || !touch) return;
    RefPtr<Node> keepScene(Director::getInstance()->getRunningScene());
    for (auto& base : orderedListeners(EventListener::Kind::TOUCH_ONE_BY_ONE)) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
        // A handler may remove its own node; it stays alive until the handler returns.
        RefPtr<Node> keepNode(l->_node);
        if (phase == TouchPhase::BEGAN) {
            if (!canHear(l) || !l->onTouchBegan) continue;
            // A listener that declines lets the touch go on to the next, even if it is set to
            // swallow.
            if (!l->onTouchBegan(touch)) continue;
            l->_claimed.insert(touch->getId());
        } else {
            if (!l->hasClaimed(touch->getId())) continue;
            bool finished = phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED;
            // Dropped before canHear is asked, so a listener that is paused or disabled when the
            // touch ends keeps no old claim on that id.
            if (finished) l->_claimed.erase(touch->getId());
            if (!canHear(l)) continue;
            if (phase == TouchPhase::MOVED && l->onTouchMoved) l->onTouchMoved(touch);
            if (phase == TouchPhase::ENDED && l->onTouchEnded) l->onTouchEnded(touch);
            if (phase == TouchPhase::CANCELLED && l->onTouchCancelled) l->onTouchCancelled(touch);
        }
        if (l->_swallow) break;
    }
}

// Keys have no claiming or swallowing: each listener that can hear and has a handler gets the
// code.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!_enabled) return;
    RefPtr<Node> keepScene(Director::getInstance()->getRunningScene());
    for (auto& base : orderedListeners(EventListener::Kind::KEYBOARD)) {
        auto* l = static_cast<EventListenerKeyboard*>(base.get());
        if (!canHear(l)) continue;
        RefPtr<Node> keepNode(l->_node);
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(code);
    }
}

}  // namespace engine
