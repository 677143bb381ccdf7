/*
 * Shapes a wrapped action's progress with a curve. The wrapper takes over the inner action's
 * duration, starts and stops it together with itself, and on each update sends its own progress
 * through the virtual ease() into the inner update.
 */
#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace easing {

double elasticOut(double t, double period) {
    // With period 0.3 the formula gives about 1.0005 at t == 1, so both ends are returned
    // untouched.
    if (t == 0 || t == 1) return t;
    return std::pow(2.0, -10 * t) * std::sin((t - period / 4) * 2 * std::numbers::pi / period) + 1;
}

// Four parabolas, 7.5625 being 2.75 squared, meet at height 1: the first arrives at t = 1 / 2.75,
// the second dips to 0.75 and is back at 2 / 2.75.
double bounceOut(double t) {
    if (t >= 1) return 1;  // the last arc lands on 1 only up to rounding
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double exponentialOut(double t) {
    return t == 1 ? 1 : 1 - std::pow(2.0, -10 * t);
}

double inOut(double t, double rate) {
    t *= 2;
    // The second half mirrors the first: with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 1 ? 0.5 * std::pow(t, rate) : 1 - 0.5 * std::pow(2 - t, rate);
}

}  // namespace easing

bool EaseAction::initWithAction(ActionInterval* inner) {
    if (!inner) {
        log("Ease: no action to ease");
        return false;
    }
    _inner = inner;
    return initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void EaseAction::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    // An eased value of exactly 1 survives the narrowing to float; inner updates that test t == 1
    // depend on it.
    _inner->update(float(ease(t)));
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* e = new EaseElasticOut();
    // elasticOut divides by the period, so zero or less becomes 0.3.
    e->_period = period > 0 ? period : 0.3f;
    return autoreleased(e, e->initWithAction(action));
}
EaseElasticOut* EaseElasticOut::clone() const {
    return create(_inner->clone(), _period);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* e = new EaseBounceOut();
    return autoreleased(e, e->initWithAction(action));
}
EaseBounceOut* EaseBounceOut::clone() const {
    return create(_inner->clone());
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    auto* e = new EaseExponentialOut();
    return autoreleased(e, e->initWithAction(action));
}
EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(_inner->clone());
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseInOut();
    e->_rate = rate;
    return autoreleased(e, e->initWithAction(action));
}
EaseInOut* EaseInOut::clone() const {
    return create(_inner->clone(), _rate);
}

}  // namespace engine
