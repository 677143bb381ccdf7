#pragma once
// Actions made of actions. Composites keep their own clock in double
// precision and hand leftover time on within the same frame, so the action
// after a 0.2 s move starts on the frame that crosses 0.2 s. Children start
// when their time comes, and instant children fire exactly once.
#include <vector>

#include "engine/action/Action.h"

namespace engine {

// Drives children from the composite's elapsed time instead of a rounded
// fraction, so boundaries between children land on the right frame.
class CompositeAction : public ActionInterval {
public:
    void step(float dt) override;
    void update(float t) override;

protected:
    // Brings the children to `elapsed` seconds into the composite; `final`
    // when the composite itself has reached its end.
    virtual void advanceTo(double elapsed, bool final) = 0;
    // Whether a child spanning [start, start + duration] is over. The child
    // that closes the composite follows eased time past its end (an elastic
    // overshoot) and finishes only with the composite.
    static bool childOver(double elapsed, bool final, double start, double duration, bool closes);
    // A child's call may have removed the node and stopped this action.
    bool stopped() const { return _target == nullptr; }
};

// One after the other; duration is the sum.
class Sequence : public CompositeAction {
public:
    template <typename... Actions>
    static Sequence* create(Actions*... actions) {
        return createWithActions({static_cast<FiniteTimeAction*>(actions)...});
    }
    // Null entries are logged and skipped.
    static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    Sequence* clone() const override;

protected:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void advanceTo(double elapsed, bool final) override;
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    size_t _current = 0;
    double _currentStart = 0;
};

// All at once; duration is the longest.
class Spawn : public CompositeAction {
public:
    template <typename... Actions>
    static Spawn* create(Actions*... actions) {
        return createWithActions({static_cast<FiniteTimeAction*>(actions)...});
    }
    // Null entries are logged and skipped.
    static Spawn* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    Spawn* clone() const override;

protected:
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void advanceTo(double elapsed, bool final) override;
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;  // children that have reached their end
};

// The action `times` times back to back, each run restarted from the node's
// state at that moment (so a repeated MoveBy keeps going).
class Repeat : public CompositeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    Repeat* clone() const override;

protected:
    bool init(FiniteTimeAction* action, unsigned times);
    void advanceTo(double elapsed, bool final) override;
    RefPtr<FiniteTimeAction> _action;
    unsigned _times = 0;
    unsigned _completed = 0;
};

// Never done; stop it by tag or with the node.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float t) override;
    RepeatForever* clone() const override;

protected:
    bool init(FiniteTimeAction* action);
    // Ends the current run and starts the next; false if that stopped us.
    bool restart();
    RefPtr<FiniteTimeAction> _action;
    double _runElapsed = 0;
};

}  // namespace engine
