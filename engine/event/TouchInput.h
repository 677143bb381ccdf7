#pragma once
// Turns platform pointer events (already in design coordinates) into touches
// for the event dispatcher. Shared by every platform and the test harness.
#include <map>
#include <memory>

#include "engine/base/Types.h"
#include "engine/event/Touch.h"

namespace engine {

class TouchInput {
public:
    void began(int id, Vec2 p);
    void moved(int id, Vec2 p);
    void ended(int id, Vec2 p);
    void cancelled(int id, Vec2 p);
    bool isDown(int id) const { return _touches.count(id) != 0; }
    // Cancels every finger (focus lost, scene torn down).
    void cancelAll();

private:
    void finish(int id, Vec2 p, TouchPhase phase);
    std::map<int, std::unique_ptr<Touch>> _touches;
};

}  // namespace engine
