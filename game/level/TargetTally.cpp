/*
 * Fills a row of target slots from a map of counts still missing. show() walks the slots and the
 * map side by side, and takes positions from a table chosen by the number of targets. leftText()
 * turns a count into the label for an unmet target.
 */
#include "game/level/TargetTally.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Find.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/data/LevelTargets.h"
#include "game/data/TTDataManager.h"

using namespace engine;

namespace {

// Where n used slots go (x at y 0) and their scale; six keep the layout's places.
struct SlotPlaces {
    std::vector<float> x;
    float scale;
};
// One to five targets have their own row: three go to 126, 209 and 296 at scale 1. Zero, six or
// more give null, and show() then leaves the layout's places alone.
const SlotPlaces* slotPlaces(size_t n) {
    static const SlotPlaces places[] = {
        {{205}, 1.3f},
        {{141, 265}, 1.3f},
        {{126, 209, 296}, 1.0f},
        {{74, 169, 264, 359}, 1.0f},
        {{44, 129, 215, 300, 386}, 1.0f},
    };
    return n >= 1 && n <= std::size(places) ? &places[n - 1] : nullptr;
}

}  // namespace

namespace target_tally {

std::string leftText(int remaining) {
    // A copy, so the replacement below leaves the shared table unchanged. With 3 missing, "%d
    // left" becomes "3 left"; a text without %d gets the number in front.
    std::string text = TTDataManager::getInstance()->texts["target_left"];
    if (text.empty()) text = "%d left";
    // Replaced, not formatted: the pattern comes from a data file.
    size_t at = text.find("%d");
    if (at == std::string::npos) return std::to_string(remaining) + " " + text;
    return text.replace(at, 2, std::to_string(remaining));
}

void show(Node* panel, const std::map<std::string, int>& remaining, const std::string& owner) {
    if (!panel) return;
    if (remaining.size() > kSlots)
        log("%s: %zu targets; the first %d show", owner.c_str(), remaining.size(), kSlots);
    const SlotPlaces* places = slotPlaces(remaining.size());
    auto entry = remaining.begin();
    for (int k = 1; k <= kSlots; ++k) {
        Node* slot = ui::find(panel, "target_" + std::to_string(k));
        if (!slot) continue;
        bool used = entry != remaining.end();
        slot->setVisible(used);
        if (!used) continue;
        if (auto* picture = ui::find<ui::ImageView>(slot, "target"))
            picture->loadTexture(targetPicture(entry->first));
        // Zero and negative counts are both met.
        bool met = entry->second < 1;
        if (Node* tick = slot->getChildByName("true")) tick->setVisible(met);
        if (Node* cross = slot->getChildByName("false")) cross->setVisible(!met);
        if (auto* left = ui::find<ui::Text>(slot, "left")) {
            left->setVisible(!met);
            left->setString(leftText(entry->second));
        }
        if (places) {
            slot->setPosition(places->x[k - 1], 0);
            if (places->scale != 1.0f) slot->setScale(places->scale);
        }
        ++entry;
    }
}

}  // namespace target_tally
