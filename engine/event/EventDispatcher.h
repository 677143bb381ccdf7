/*
 * Declares the registry that passes touches and keys to listeners, which are registered either
 * under a node or with a fixed priority. Dispatch works on one kind of listener at a time.
 */
#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    ~EventDispatcher();
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    // While disabled (during scene transitions) nothing is dispatched.
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }

    void dispatchTouch(TouchPhase phase, Touch* touch);
    void dispatchKey(KeyCode code, bool pressed);

private:
    // Listeners in the order they hear an event.
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Kind kind) const;
    bool canHear(const EventListener* listener) const;
    // Each RefPtr holds a reference, so a listener stays alive while it is listed, even after its
    // creator lets go.
    std::vector<RefPtr<EventListener>> _listeners;
    bool _enabled = true;
};

}  // namespace engine
