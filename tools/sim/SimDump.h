#pragma once
// The simulator's view of the game: one line of JSON.
#include <string>

#include "engine/testing/Harness.h"

// The state as one line of JSON; host calls from index `hostCallsSeen` on are
// reported and the index moves past them; effects played are taken.
std::string dumpGameState(engine::Harness& harness, size_t& hostCallsSeen);
