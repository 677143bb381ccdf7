/*
 * Runs callbacks from two lists, updates sorted by priority and timers in insertion order. Each
 * call to update() makes one or more passes, and a pass goes through the updates before the
 * timers. Unscheduling only marks an entry as removed; compact() erases marked entries at once
 * when no pass is running, otherwise when the pass ends, so the indices a pass walks are not
 * shifted by an erase.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(const void* target, int priority, Callback update, bool paused) {
    unscheduleUpdate(target);
    paused = paused || isTargetPaused(target);
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, std::move(update), paused});
    // upper_bound places a new entry after those of equal priority: adding priority 0 to 0, 0, 5
    // inserts at index 2.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    _updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : _updates)
        if (e->target == target) e->removed = true;
    if (!_updating) compact();
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    unschedule(target, key);
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::move(callback);
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->paused = paused || isTargetPaused(target);
    _timers.push_back(std::move(t));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& t : _timers)
        if (t->target == target && t->key == key) t->removed = true;
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : _timers)
        if (t->target == target) t->removed = true;
    // This call also compacts, which clears out the timers marked above.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers)
        t->removed = true;
    for (auto& e : _updates)
        e->removed = true;
    if (!_updating) compact();
}

void Scheduler::pauseTarget(const void* target) {
    // Remembered apart from the entries, so that whatever is scheduled later for this target
    // starts paused too.
    _pausedTargets[target] = true;
    for (auto& t : _timers)
        if (t->target == target) t->paused = true;
    for (auto& e : _updates)
        if (e->target == target) e->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    _pausedTargets.erase(target);
    for (auto& t : _timers)
        if (t->target == target) t->paused = false;
    for (auto& e : _updates)
        if (e->target == target) e->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return _pausedTargets.count(target) != 0;
}

bool Scheduler::fireTimer(Timer& t, float dt) {
    // Small tolerance so 12 frames of 1/60 s reach 0.2 s on the 12th frame.
    constexpr double kEpsilon = 1e-6;
    t.elapsed += dt;
    // The delay replaces the first interval and is not added to it: delay 2 and interval 0.5 fire
    // at 2, 2.5, 3.
    float wait = (!t.started && t.delay > 0) ? t.delay : t.interval;
    if (wait > 0 && t.elapsed + kEpsilon < wait) return false;
    // The overshoot carries over to keep the average rate, but a pass fires a timer at most once:
    // interval 0.5 with dt 1.2 leaves 0.7, which fires on the next pass. The clamp covers a fire
    // that the tolerance let through early.
    t.elapsed = wait > 0 ? std::max(0.0, t.elapsed - wait) : 0;
    t.started = true;
    t.fn(wait > 0 ? wait : dt);
    // The callback may have unscheduled or replaced its own timer, so this is checked before the
    // repeat count.
    if (t.removed) return true;
    if (t.repeat == REPEAT_FOREVER) return false;
    // With repeat 2 the count goes 2, 1, 0 and the third fire ends the timer.
    if (t.repeat == 0) return true;
    --t.repeat;
    return false;
}

void Scheduler::update(float dt) {
    for (int step = 0; step < _timeScale; ++step)
        pass(dt);
}

void Scheduler::pass(float dt) {
    _updating = true;
    // Entries added during this pass run from the next frame on.
    size_t updateCount = _updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        // A copy of the pointer, since a callback that schedules something can reallocate the
        // vector.
        std::shared_ptr<UpdateEntry> e = _updates[i];
        if (!e->removed && !e->paused) e->fn(dt);
    }
    size_t timerCount = _timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        std::shared_ptr<Timer> t = _timers[i];
        if (t->removed || t->paused) continue;
        if (fireTimer(*t, dt)) t->removed = true;
    }
    _updating = false;
    compact();
}

void Scheduler::compact() {
    std::erase_if(_updates, [](const auto& e) { return e->removed; });
    std::erase_if(_timers, [](const auto& t) { return t->removed; });
}

}  // namespace engine
