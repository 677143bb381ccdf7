/*
 * Combines actions in order, side by side or repeated. The parent keeps the clock: it starts its
 * children, hands them fractions through update() and stops them, and does not call their step().
 * For Sequence, Spawn and Repeat, both step() and update() lead to advanceTo(), so they work the
 * same at top level or nested in another action. A child's update may stop the parent, so the
 * loops check for that before touching anything else.
 */
#include "engine/action/Composites.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Drops null entries, so later loops can use each child unchecked, and retains the rest.
std::vector<RefPtr<FiniteTimeAction>> present(const std::vector<FiniteTimeAction*>& actions,
                                              const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* a : actions) {
        if (a)
            kept.emplace_back(a);
        else
            log("%s: skipping a missing action", owner);
    }
    return kept;
}

// Children hold their own target and progress, so a copy needs its own children to run on another
// node.
std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions)
        copies.push_back(a->clone());
    return copies;
}

// Not capped at 1: a closing child follows an overshoot.
double fraction(double elapsed, double duration) {
    return std::max(elapsed / duration, 0.0);
}
}  // namespace

// CompositeAction ----------------------------------------------------------

void CompositeAction::step(float dt) {
    _elapsed += dt;
    bool final = isDone();
    advanceTo(final ? _duration : _elapsed, final);
}

// Only a fraction of exactly 1 is final; an eased value above 1 is an overshoot and leaves the
// closing child running.
void CompositeAction::update(float t) {
    advanceTo(double(t) * _duration, t == 1);
}

// Decides whether a child has had its time. A closing child with a duration ends only with its
// parent: in a sequence of two 0.5 s children, an overshoot to 1.2 s gives the second one (1.2 -
// 0.5) / 0.5 = 1.4. The other children end once elapsed reaches start plus duration, within the
// tolerance.
bool CompositeAction::childOver(double elapsed, bool final, double start, double duration, bool closes) {
    if (final) return true;
    if (closes && duration > 0) return false;
    return elapsed + kActionTimeEpsilon >= start + duration;
}

// Sequence ---------------------------------------------------------------

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    return autoreleased(s, s->init(actions));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = present(actions, "Sequence");
    double total = 0;
    for (const auto& a : _actions)
        total += a->getDuration();
    return initWithDuration(float(total));
}

void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    _current = 0;
    _currentStart = 0;
    if (!_actions.empty()) _actions[0]->startWithTarget(target);
}

void Sequence::advanceTo(double elapsed, bool final) {
    // The sequence's own end finishes every child, whatever rounding did to
    // the sum of their durations.
    while (_current < _actions.size()) {
        // One call may finish several children. With children of 0.2 s and 0.3 s, a jump to 0.25 s
        // ends the first, starts the second and updates it at about 0.17.
        RefPtr<FiniteTimeAction> child = _actions[_current];
        double finish = _currentStart + child->getDuration();
        bool closes = _current + 1 == _actions.size();
        if (!childOver(elapsed, final, _currentStart, child->getDuration(), closes)) {
            // An instant child not yet due (eased time went back) waits.
            if (child->getDuration() > 0)
                child->update(float(fraction(elapsed - _currentStart, child->getDuration())));
            return;
        }
        child->update(1);
        // If that update stopped the sequence, stop() has already stopped this child, as _current
        // has not moved yet.
        if (stopped()) return;
        child->stop();
        _currentStart = finish;
        if (++_current < _actions.size()) _actions[_current]->startWithTarget(_target);
    }
}

void Sequence::stop() {
    if (_current < _actions.size()) _actions[_current]->stop();
    CompositeAction::stop();
}

Sequence* Sequence::clone() const {
    return createWithActions(clones(_actions));
}

// Spawn ------------------------------------------------------------------

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    return autoreleased(s, s->init(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = present(actions, "Spawn");
    float longest = 0;
    for (const auto& a : _actions)
        longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (auto& a : _actions)
        a->startWithTarget(target);
}

void Spawn::advanceTo(double elapsed, bool final) {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        RefPtr<FiniteTimeAction> child = _actions[i];
        double duration = child->getDuration();
        // Children as long as the spawn itself all count as closing. With 0.2 s and 0.5 s
        // children, at 0.3 s the first is finished for good and the second is at 0.6.
        if (!childOver(elapsed, final, 0, duration, duration == _duration)) {
            if (duration > 0) child->update(float(fraction(elapsed, duration)));
        } else {
            _finished[i] = true;
            child->update(1);
            if (!stopped()) child->stop();
        }
        if (stopped()) return;
    }
}

void Spawn::stop() {
    // Before the first start _finished is empty, so every child is stopped; afterwards finished
    // ones are skipped.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i >= _finished.size() || !_finished[i]) _actions[i]->stop();
    CompositeAction::stop();
}

Spawn* Spawn::clone() const {
    return createWithActions(clones(_actions));
}

// Repeat -----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat();
    return autoreleased(r, r->init(action, times));
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    _action = action;
    _times = times;
    return initWithDuration(float(double(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    _completed = 0;
    if (_times > 0) _action->startWithTarget(target);
}

void Repeat::advanceTo(double elapsed, bool final) {
    double run = _action->getDuration();
    while (_completed < _times) {
        // Computed from the count, so rounding does not build up over the runs. With three runs of
        // 0.5 s, 1.1 s closes two and puts the third at 0.2.
        double runStart = _completed * run;
        if (!childOver(elapsed, final, runStart, run, _completed + 1 == _times)) {
            if (run > 0) _action->update(float(fraction(elapsed - runStart, run)));
            return;
        }
        _action->update(1);
        if (stopped()) return;
        _action->stop();
        if (++_completed < _times) _action->startWithTarget(_target);
    }
}

void Repeat::stop() {
    if (_completed < _times) _action->stop();
    CompositeAction::stop();
}

Repeat* Repeat::clone() const {
    return create(_action->clone(), _times);
}

// RepeatForever ----------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* r = new RepeatForever();
    return autoreleased(r, r->init(action));
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    _action = action;
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _runElapsed = 0;
    _action->startWithTarget(target);
}

// Finishes the current run and begins the next. Returns false when the child's last update stopped
// this action, so the caller must leave the child alone.
bool RepeatForever::restart() {
    _action->update(1);
    if (!_target) return false;
    _action->stop();
    _action->startWithTarget(_target);
    return true;
}

void RepeatForever::step(float dt) {
    double run = _action->getDuration();
    // Without this case the loop below would not end for a zero duration.
    if (run <= kActionTimeEpsilon) {
        restart();  // an instant action repeats once a frame
        return;
    }
    _runElapsed += dt;
    while (_runElapsed + kActionTimeEpsilon >= run) {
        // Carries the remainder into the next run: 0.55 s into a 0.5 s run leaves 0.05 s, so the
        // new run starts at 0.1. The tolerance can leave it slightly negative, which fraction()
        // raises to 0.
        _runElapsed -= run;
        if (!restart()) return;
    }
    _action->update(float(fraction(_runElapsed, run)));
}

// Driven by a parent, the whole fraction covers a single run, with no repeats.
void RepeatForever::update(float t) {
    _action->update(t);
}

void RepeatForever::stop() {
    _action->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(_action->clone());
}

}  // namespace engine
