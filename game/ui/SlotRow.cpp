/*
 * Centres a partly filled row, once per fresh layout, since it reads the middle from a slot it
 * then moves.
 */
#include "game/ui/SlotRow.h"

#include <algorithm>

namespace slot_row {
void centre(const std::vector<engine::Node*>& slots, size_t used) {
    if (slots.size() < 2 || !slots[0] || !slots[1]) return;
    used = std::min(used, slots.size());
    float middle = slots[0]->getPositionX();
    float pitch = slots[1]->getPositionX() - middle;
    // With slots at 300 and 400, two used slots go to 250 and 350.
    for (size_t k = 0; k < used; ++k)
        if (slots[k]) slots[k]->setPositionX(middle + (static_cast<float>(k) - (used - 1) / 2.0f) * pitch);
}
}  // namespace slot_row
