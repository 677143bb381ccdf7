#pragma once
#include "engine/base/Types.h"

namespace engine {

// One finger, in design coordinates.
class Touch {
public:
    Touch(int id, Vec2 start) : _id(id), _location(start), _previous(start), _start(start) {}
    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    void moveTo(Vec2 p) {
        _previous = _location;
        _location = p;
    }

private:
    int _id;
    Vec2 _location, _previous, _start;
};

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

// Key codes as the game sees them (the back key and the two desktop keys that act as it).
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_ESCAPE = 6,
    KEY_BACKSPACE = 7,
    KEY_ENTER = 35,
    KEY_SPACE = 59,
};

}  // namespace engine
