#pragma once
// How far a level got, as the loss dialog and the extra-moves offer show it: a row of
// target slots "target_1".. in a panel, each with the target's picture, a tick when met,
// else a cross and the count still missing ("3 left").
#include <map>
#include <string>

#include "engine/scene/Node.h"

namespace target_tally {

constexpr int kSlots = 6;

// Fills and places the slots from `remaining` (target key -> count still missing, in key
// order); the slots after the last target are hidden. `owner` names the screen in logs.
void show(engine::Node* panel, const std::map<std::string, int>& remaining, const std::string& owner);

// The "left" label's text for a count still missing, from the texts table ("%d left").
std::string leftText(int remaining);

}  // namespace target_tally
