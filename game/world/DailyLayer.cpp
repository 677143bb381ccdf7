#include "game/world/DailyLayer.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScreenDock.h"
#include "game/data/DTCfgFile.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"
#include "game/ui/DialogButtons.h"
#include "game/ui/TTHelper.h"

using engine::ui::Widget;
using player_keys::numbered;

namespace {
constexpr const char* kLastDay = "lastday";
constexpr const char* kLastDayYear = "lastday_year";
using Rewards = std::vector<std::pair<TTItem, int>>;

// day must lie in 1 to kDays; there is no check here, and dayCallback makes its own before
// calling.
const Rewards& dayRewards(int day) {
    static const Rewards rewards[DailyLayer::kDays] = {
        {{TTItem::SHOVEL, 1}},
        {{TTItem::GOLD, 200}},
        {{TTItem::TALISMAN, 1}},
        {{TTItem::STEP_5, 1}},
        {{TTItem::ENERGY_BIG, 1}},
        {{TTItem::ENERGY_HUGE, 1}},
        {{TTItem::STEP_5, 2}, {TTItem::GOLD, 200}, {TTItem::ENERGY_BIG, 2}},
    };
    return rewards[day - 1];
}

// The rewards of days 1 to 6.
const Rewards& bundle() {
    // Built on first use and kept. The loop stops short of kDays, which leaves out the repeating
    // day 7.
    static const Rewards rewards = [] {
        Rewards all;
        for (int day = 1; day < DailyLayer::kDays; ++day)
            for (const auto& reward : dayRewards(day))
                all.push_back(reward);
        return all;
    }();
    return rewards;
}

void grant(const Rewards& rewards) {
    for (const auto& [item, count] : rewards)
        TTDataManager::getInstance()->addItem(item, count, true);
}

DTCfgFile& cfg() {
    return *DTCfgFile::defaultConfigure();
}
bool isSigned(int day) {
    return cfg().getBoolForKey(numbered("day_%d_signed", day).c_str(), false);
}
bool canSign(int day) {
    return cfg().getBoolForKey(numbered("day_%d_canSign", day).c_str(), false);
}
// A profile that never signed has no "lastday": that is not day 0 (1 January).
int lastDay() {
    return cfg().getIntegerForKey(kLastDay, DailyLayer::kNeverSigned);
}

// Days from 1 January of year 1 to 1 January of `year`.
int daysBeforeYear(int year) {
    // Counts the leap days of the full years before: 2024 gives 738885 and 2025 gives 739251, a
    // difference of 366 because 2024 is a leap year.
    int y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// Each text is read up to the end of its leading number. If there is none, the caller's value
// stays, so both need a starting value.
void readToday(int& year, int& yday) {
    std::sscanf(TTHelper::getInstance()->getOnlineDate().c_str(), "%d", &year);
    std::sscanf(TTHelper::getInstance()->getOnlineDateOfYear().c_str(), "%d", &yday);
}

// A profile signed before the year was kept compares days of the year only.
int gapDays(int year, int yday) {
    int lastYear = cfg().getIntegerForKey(kLastDayYear, 0);
    if (lastYear == 0 || lastDay() == DailyLayer::kNeverSigned) return yday - lastDay();
    // Makes the gap right across a new year: signed on day 365 of 2024 and opened on day 0 of
    // 2025, it is 739251 + 0 - 738885 - 365 = 1.
    return daysBeforeYear(year) + yday - daysBeforeYear(lastYear) - lastDay();
}
}  // namespace

// Reads the date and profile afresh, so it can be asked without opening the calendar.
int DailyLayer::daysSinceSigned() {
    int year = 0, yday = -1;
    readToday(year, yday);
    return gapDays(year, yday);
}

DailyLayer* DailyLayer::create() {
    auto* layer = new DailyLayer();
    return engine::autoreleased(layer, layer->init());
}

bool DailyLayer::init() {
    if (!MyBaseLayer::init()) return false;
    setName("DailyLayer");
    if (!loadRootLayout(kLayout, "sign-in", "the calendar stays shut")) return false;

    readToday(year, today);
    int gap = gapDays(year, today);
    signedToday = gap == 0;
    // A gap of 1 means signed yesterday and the week goes on; 2 or more means a day was missed.
    // The reset must precede check_canSign, which reads the signed flags.
    if (gap > 1) resetSign();
    check_canSign();
    dialog_buttons::onEnded(rootLayout, "bt_close", [this](Widget*) { close(); });
    addBundleButton();

    // Ends at the first day missing from the layout. currentDay points at the day being set up,
    // which is why initBt is called inside the loop.
    for (int d = 1; (currentDay = engine::ui::seekWidgetByName(rootLayout, numbered("day_%d", d))); ++d) {
        if (engine::Node* check = currentDay->getChildByName("check"))
            // Day 7 repeats: its mark shows only on the day it was signed.
            check->setVisible(isSigned(d) && (d != kDays || signedToday));
        // dayCallback learns from this tag which day was touched.
        currentDay->setTag(d);
        dialog_buttons::onEnded(currentDay, [this](Widget* sender) { dayCallback(sender); });
        initBt(d);
    }
    return true;
}

void DailyLayer::addBundleButton() {
    auto* button = engine::ui::Button::create("public/button_yellow.png", "public/button_yellow_down.png");
    // On the board's foot, which keeps to the centre of a tall screen.
    button->setPosition(320, 166 + engine::ui::screenShift(engine::ui::Dock::CENTRE));
    button->setScale(1.2f);
    engine::Size size = button->getContentSize();
    auto* caption = engine::ui::ImageView::create("public/word/buy.png");
    caption->setPosition(size.width / 2, size.height / 2);
    button->addChild(caption);
    button->setName("bt_bundle");
    rootLayout->addChild(button);
    dialog_buttons::onEnded(button, [this](Widget*) { sureCallback(); });
}

// Each of these writes the week's flags in one profile write, not one a day.
void DailyLayer::resetSign() {
    DTCfgFile::Batch batch = cfg().beginBatch();
    // Only the signed flags are cleared here; check_canSign rewrites the canSign flags right
    // after.
    for (int d = 1; d <= kDays; ++d)
        batch.setBoolForKey(numbered("day_%d_signed", d).c_str(), false);
    batch.commit();
}

// Opens at most one day: with days 1 and 2 signed and none today, only day 3 passes. Once day 6 is
// signed, day 7 passes on each new day. After today's signing, every day is refused.
void DailyLayer::check_canSign() {
    // One element longer than the week, so a day number is its own index.
    bool done[kDays + 1] = {};
    for (int d = 1; d <= kDays; ++d)
        done[d] = isSigned(d);
    DTCfgFile::Batch batch = cfg().beginBatch();
    for (int d = 1; d <= kDays; ++d) {
        bool can = !signedToday;
        if (d == 1)
            can = can && !done[1];
        else if (d < kDays)
            can = can && done[d - 1] && !done[d];
        // Day 7 repeats for as long as no day is missed.
        else
            can = can && done[kDays - 1];
        batch.setBoolForKey(numbered("day_%d_canSign", d).c_str(), can);
    }
    batch.commit();
}

void DailyLayer::initBt(int day) {
    if (currentDay) currentDay->setBright(canSign(day));
}

void DailyLayer::dayCallback(Widget* sender) {
    int day = sender->getTag();
    if (day < 1 || day > kDays) return;
    // A touch on a day that may not be signed grants nothing and just closes the calendar.
    if (canSign(day)) {
        // Must come before writePlayerData, so that the data written below already includes the
        // reward.
        grant(dayRewards(day));
        // The reward goes to the profile with the day, so an end of the game
        // before the next save cannot keep the one and lose the other.
        DTCfgFile::Batch batch = cfg().beginBatch();
        player_keys::writePlayerData(*TTDataManager::getInstance(), batch);
        batch.setBoolForKey(numbered("day_%d_signed", day).c_str(), true);
        // Day and year are saved together, as read when the calendar opened; gapDays needs both to
        // count across a new year.
        batch.setIntegerForKey(kLastDay, today);
        batch.setIntegerForKey(kLastDayYear, year);
        batch.commit();
    }
    close();
}

void DailyLayer::sureCallback() {
    TTHelper::getInstance()->playButtonSound();
    grant(bundle());
    removeFromParent();
}

// The close button, a touched day and the back key all end here.
void DailyLayer::close() {
    TTHelper::getInstance()->playButtonSound();
    removeFromParent();
}
