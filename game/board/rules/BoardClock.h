#pragma once
// The rules' clock: steps wait on it for a whole number of milliseconds and run in the
// order they fall due, those due at the same moment in the order they were asked for. A
// step that waits from within a step waits from that step's moment, not from whenever the
// clock was moved on, so the order never depends on how the clock is stepped.
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace board {

class BoardClock {
public:
    void after(long ms, std::function<void()> step) { _steps.push({_now + ms, _asked++, std::move(step)}); }
    void advance(long ms) { runUntil(_now + ms, true); }
    void runToEnd() { runUntil(0, false); }
    bool empty() const { return _steps.empty(); }
    long now() const { return _now; }

private:
    struct Step {
        long due;
        long asked;
        std::function<void()> run;
        bool operator>(const Step& other) const {
            return due != other.due ? due > other.due : asked > other.asked;
        }
    };
    void runUntil(long until, bool bounded) {
        while (!_steps.empty() && (!bounded || _steps.top().due <= until)) {
            // The queue only hands out its top as const; it is popped at once, so moving is safe.
            Step step = std::move(const_cast<Step&>(_steps.top()));
            _steps.pop();
            _now = step.due;
            step.run();
        }
        if (bounded) _now = until;
    }

    std::priority_queue<Step, std::vector<Step>, std::greater<>> _steps;
    long _now = 0;
    long _asked = 0;
};

}  // namespace board
