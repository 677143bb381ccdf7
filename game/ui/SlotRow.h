#pragma once
// A row of slots that the code fills from the first: the layouts put slot 1 in the middle and
// slot 2 one pitch to its right, so a row that is only partly filled is centred here.
#include <vector>

#include "engine/scene/Node.h"

namespace slot_row {
// Spreads the first `used` slots evenly about slot 1's place, one pitch (slot 2's distance
// from slot 1) apart; the rest keep their places. Fewer than two slots leave the row as it is.
void centre(const std::vector<engine::Node*>& slots, size_t used);
}  // namespace slot_row
