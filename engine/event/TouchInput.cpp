/*
 * Keeps one Touch per finger from press to release and forwards each change to the dispatcher.
 * Moves and ends for an id that is not down are ignored.
 */
#include "engine/event/TouchInput.h"

#include "engine/Director.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

namespace {
void dispatch(TouchPhase phase, Touch* t) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, t);
}
}  // namespace

void TouchInput::began(int id, Vec2 p) {
    // A second press of the same id first cancels the old touch, so its listeners give up their
    // claims.
    if (isDown(id)) cancelled(id, p);
    auto& slot = _touches[id];
    slot = std::make_unique<Touch>(id, p);
    dispatch(TouchPhase::BEGAN, slot.get());
}

void TouchInput::moved(int id, Vec2 p) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    it->second->moveTo(p);
    dispatch(TouchPhase::MOVED, it->second.get());
}

void TouchInput::finish(int id, Vec2 p, TouchPhase phase) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    // Taken out of the map before dispatch, so handlers already see the finger as up.
    std::unique_ptr<Touch> touch = std::move(it->second);
    _touches.erase(it);
    touch->moveTo(p);
    dispatch(phase, touch.get());
}

void TouchInput::ended(int id, Vec2 p) {
    finish(id, p, TouchPhase::ENDED);
}

void TouchInput::cancelled(int id, Vec2 p) {
    finish(id, p, TouchPhase::CANCELLED);
}

void TouchInput::cancelAll() {
    while (!_touches.empty()) {
        // Starts from the front each round, because finish erases the entry and handlers may
        // change the map.
        auto it = _touches.begin();
        finish(it->first, it->second->getLocation(), TouchPhase::CANCELLED);
    }
}

}  // namespace engine
