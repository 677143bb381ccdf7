// Energy on the world map: the count, the catch-up from the stored start time
// and the once-a-second countdown to the next point.
#include <algorithm>
#include <cstdio>

#include "engine/ui/Text.h"
#include "game/app/TTHelper.h"
#include "game/data/TTDataManager.h"
#include "game/world/LevelSelectScene.h"

namespace {
// One key for the start, the running check and both stops, so at most one countdown ticks at a
// time.
constexpr const char* kEnergySchedule = "scheduleEnergy";

void showCountdown(engine::ui::Widget* text, bool shown) {
    if (text) text->setVisible(shown);
}
}  // namespace

void LevelSelectScene::updateEnergy() {
    int count = TTDataManager::getInstance()->getItemNumber(TTItem::ENERGY);
    if (count >= kMaxEnergy) showCountdown(widget("time_text"), false);
    if (energyLabel) energyLabel->setString(std::to_string(count));
}

// Runs when the map is built, from the foreground hook and at the end of each countdown. It turns
// the time since energyTimeStart into points and restarts the display from what is left over.
void LevelSelectScene::updateEnergyRecover() {
    TTDataManager* data = TTDataManager::getInstance();
    engine::ui::Widget* countdown = widget("time_text");
    if (data->getItemNumber(TTItem::ENERGY) >= kMaxEnergy) {
        showCountdown(countdown, false);
        return;
    }
    int now = TTHelper::getInstance()->getOnlineSecond();
    if (now == 0) return;
    // 64-bit, so a start time far from now cannot overflow.
    long long elapsed = static_cast<long long>(now) - data->energyTimeStart;
    // The clamp comes before the narrowing to int; a start time in the future earns 0 points.
    int points = static_cast<int>(std::clamp<long long>(elapsed / kEnergyInterval, 0, kMaxEnergy));
    int rest = static_cast<int>(elapsed % kEnergyInterval);
    data->addItem(TTItem::ENERGY, points, true);
    // The unused part of an interval is carried over. With an interval of 300, 700 elapsed seconds
    // give 2 points and a rest of 100, so the new start lies 100 seconds back.
    data->energyTimeStart = now - rest;
    if (data->getItemNumber(TTItem::ENERGY) >= kMaxEnergy) {
        showCountdown(countdown, false);
        return;
    }
    showCountdown(countdown, true);
    // One less, because the first tick comes a second from now: a rest of 100 out of 300 shows 199
    // then.
    energyCountdown = (rest >= 0 ? kEnergyInterval - rest : kEnergyInterval) - 1;
    if (!isScheduled(kEnergySchedule))
        schedule([this](float dt) { scheduleEnergy(dt); }, 1.0f, kEnergySchedule);
}

void LevelSelectScene::scheduleEnergy(float) {
    // Filled up meanwhile (a pack, a reward): nothing is being earned any more.
    if (TTDataManager::getInstance()->getItemNumber(TTItem::ENERGY) >= kMaxEnergy) {
        unschedule(kEnergySchedule);
        showCountdown(widget("time_text"), false);
        return;
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(widget("time_text"))) {
        char shown[16];
        std::snprintf(shown, sizeof shown, "%02d:%02d", energyCountdown / 60, energyCountdown % 60);
        text->setString(shown);
    }
    if (energyCountdown != 0) {
        --energyCountdown;
        return;
    }
    // Stopped first, so that updateEnergyRecover finds no running schedule and starts a new one.
    unschedule(kEnergySchedule);
    TTDataManager* data = TTDataManager::getInstance();
    data->addItem(TTItem::ENERGY, 1, true);
    int now = TTHelper::getInstance()->getOnlineSecond();
    if (now != 0) data->energyTimeStart = now;
    updateEnergyRecover();
}
