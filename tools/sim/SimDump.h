#pragma once
// The simulator's view of the game: one line of JSON, and widget lookup by path.
#include <string>

#include "engine/testing/Harness.h"

namespace engine {
class Node;
}

// The state as one line of JSON; host calls from index `hostCallsSeen` on are
// reported and the index moves past them; effects played are taken.
std::string dumpGameState(engine::Harness& harness, size_t& hostCallsSeen);

// The front-most visible node named by "NAME[/CHILD...]" in the running scene.
engine::Node* findWidgetByPath(const std::string& path);
