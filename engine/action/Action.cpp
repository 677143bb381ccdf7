/*
 * Turns time steps into update(t) calls: intervals pass elapsed over duration, held within 0 to 1,
 * and instants pass 1.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float d) {
    _duration = d > 0 ? d : 0;  // negative or NaN: act at once
    _elapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
}

bool ActionInterval::isDone() const {
    return _elapsed + kActionTimeEpsilon >= _duration;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // A zero duration goes straight to the end instead of dividing by zero.
    double t = _duration > 0 ? _elapsed / _duration : 1.0;
    if (_elapsed + kActionTimeEpsilon >= _duration) t = 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared so the same object can run again.
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1);
}

}  // namespace engine
