#pragma once
// Listeners are bound to a node (scene-graph priority: the node drawn on top
// is asked first) or to a fixed priority (negative before the scene graph,
// positive after). A node-bound listener only hears events while its node runs
// and is not paused.
#include <functional>
#include <set>

#include "engine/base/Ref.h"
#include "engine/event/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Kind { TOUCH_ONE_BY_ONE, KEYBOARD };
    Kind getKind() const { return _kind; }
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }

protected:
    explicit EventListener(Kind kind) : _kind(kind) {}

private:
    friend class EventDispatcher;
    Kind _kind;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    // Return true to claim the touch: only a claimer hears moved/ended/cancelled.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    // A swallowing claimer keeps the touch from every listener after it.
    void setSwallowTouches(bool on) { _swallow = on; }
    bool hasClaimed(int touchId) const { return _claimed.count(touchId) != 0; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TOUCH_ONE_BY_ONE) {}
    bool _swallow = false;
    std::set<int> _claimed;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::KEYBOARD) {}
};

}  // namespace engine
