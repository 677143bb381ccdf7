// Energy on the world map: the count, the catch-up from the stored start time
// and the countdown to the next point.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/ui/Text.h"
#include "game/data/TTDataManager.h"
#include "game/ui/TTHelper.h"
#include "game/world/LevelSelectScene.h"

namespace {
// One key for the start, the running check and both stops, so at most one countdown ticks at a
// time.
constexpr const char* kEnergySchedule = "scheduleEnergy";

void showCountdown(engine::ui::Text* text, bool shown) {
    if (text) text->setVisible(shown);
}
}  // namespace

void LevelSelectScene::updateEnergy() {
    int count = TTDataManager::getInstance()->getItemNumber(TTItem::ENERGY);
    if (count >= kMaxEnergy) showCountdown(energyTime, false);
    if (energyLabel) energyLabel->setString(std::to_string(count));
}

void LevelSelectScene::updateEnergyRecover() {
    TTDataManager* data = TTDataManager::getInstance();
    if (data->getItemNumber(TTItem::ENERGY) >= kMaxEnergy) {
        showCountdown(energyTime, false);
        return;
    }
    int64_t now = TTHelper::getInstance()->getOnlineSecond();
    if (now == 0) return;
    int64_t elapsed = now - data->energyTimeStart;
    int points = static_cast<int>(std::clamp<int64_t>(elapsed / kEnergyInterval, 0, kMaxEnergy));
    int rest = static_cast<int>(elapsed % kEnergyInterval);
    data->addItem(TTItem::ENERGY, points, true);
    data->energyTimeStart = now - rest;
    if (data->getItemNumber(TTItem::ENERGY) >= kMaxEnergy) {
        showCountdown(energyTime, false);
        return;
    }
    showCountdown(energyTime, true);
    energyCountdown = (rest >= 0 ? kEnergyInterval - rest : kEnergyInterval) - 1;
    // Every frame, though the figure changes once a second: the first frame after a
    // pause of the frame loop (a suspended machine) must see the time that passed.
    if (!isScheduled(kEnergySchedule)) schedule([this](float dt) { scheduleEnergy(dt); }, 0, kEnergySchedule);
}

void LevelSelectScene::scheduleEnergy(float) {
    TTDataManager* data = TTDataManager::getInstance();
    // Points come from the wall clock, never from counted frames: time with no frames counts in full.
    int64_t now = TTHelper::getInstance()->getOnlineSecond();
    if (now != 0 && now - data->energyTimeStart >= kEnergyInterval) updateEnergyRecover();
    // Filled up (by the catch-up, a pack, a reward): nothing is being earned any more.
    if (data->getItemNumber(TTItem::ENERGY) >= kMaxEnergy) {
        unschedule(kEnergySchedule);
        showCountdown(energyTime, false);
        return;
    }
    if (now == 0) return;
    // A start after now (a clock set backwards) shows no more than a whole interval.
    int left =
        static_cast<int>(std::min<int64_t>(kEnergyInterval - (now - data->energyTimeStart), kEnergyInterval));
    // What the next second will show, as the catch-up leaves it.
    energyCountdown = left - 1;
    if (!energyTime) return;
    char shown[16];
    std::snprintf(shown, sizeof shown, "%02d:%02d", left / 60, left % 60);
    if (energyTime->getString() != shown) energyTime->setString(shown);
}
