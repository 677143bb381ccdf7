#pragma once
// Actions change a node over time. An interval action maps elapsed time to
// a fraction t in [0, 1] and calls update(t); instant actions act once.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { _target = target; }
    virtual void stop() { _target = nullptr; }
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at fraction t of the action.
    virtual void update(float t) = 0;
    // A fresh copy that can run on another node.
    virtual Action* clone() const = 0;

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float _duration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    ActionInterval* clone() const override = 0;

protected:
    bool initWithDuration(float d);
    double _elapsed = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

protected:
    bool _done = false;
};

// Time tolerance for "has this action reached its end": float frame steps of
// 1/60 s must land a 0.2 s action on its 12th frame.
inline constexpr double kActionTimeEpsilon = 1e-6;

}  // namespace engine
