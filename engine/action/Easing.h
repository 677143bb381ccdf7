#pragma once
// Easing curves, and actions that run another action along one.
#include "engine/action/Action.h"

namespace engine {

namespace easing {
// Overshoots and settles in a decaying wobble of `period`.
double elasticOut(double t, double period = 0.3);
// Falls and bounces three times on the target.
double bounceOut(double t);
double exponentialOut(double t);
// Slow, fast, slow; `rate` > 1 sharpens the middle.
double inOut(double t, double rate);
}  // namespace easing

// Feeds the inner action eased time. Ends where the inner action ends.
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithAction(ActionInterval* inner);
    virtual double ease(double t) const = 0;
    RefPtr<ActionInterval> _inner;
};

class EaseElasticOut : public EaseAction {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;

protected:
    double ease(double t) const override { return easing::elasticOut(t, _period); }
    float _period = 0.3f;
};

class EaseBounceOut : public EaseAction {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;

protected:
    double ease(double t) const override { return easing::bounceOut(t); }
};

class EaseExponentialOut : public EaseAction {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;

protected:
    double ease(double t) const override { return easing::exponentialOut(t); }
};

class EaseInOut : public EaseAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;

protected:
    double ease(double t) const override { return easing::inOut(t, _rate); }
    float _rate = 2;
};

}  // namespace engine
