#pragma once
// Per-frame updates and keyed timers, grouped by target so a node's
// schedules pause, resume and go away together.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;

    // update(dt) every frame; lower priority runs first.
    void scheduleUpdate(const void* target, int priority, Callback update, bool paused);
    void unscheduleUpdate(const void* target);
    // Fires after `delay`, then every `interval`, `repeat` more times
    // (REPEAT_FOREVER for ever). A key already in use for the target is replaced.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs updates (by priority), then timers (in order of scheduling), once per time-scale step.
    void update(float dt);

    // Time runs `scale` times faster: an update makes that many passes, each of the frame's dt,
    // so every step is one a normal frame takes and events keep their order (a hurried run
    // ends as an unhurried one would). Read before each pass, so a callback can end it mid-frame.
    void setTimeScale(int scale) { _timeScale = scale < 1 ? 1 : scale; }
    int getTimeScale() const { return _timeScale; }

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        Callback fn;
        bool paused;
        bool removed = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback fn;
        float interval;
        unsigned repeat;  // fires left after the first
        float delay;
        double elapsed = 0;
        bool started = false;
        bool paused;
        bool removed = false;
    };
    bool fireTimer(Timer& t, float dt);
    void pass(float dt);
    void compact();

    std::vector<std::shared_ptr<UpdateEntry>> _updates;
    std::vector<std::shared_ptr<Timer>> _timers;
    std::unordered_map<const void*, bool> _pausedTargets;
    int _timeScale = 1;
    bool _updating = false;
};

}  // namespace engine
