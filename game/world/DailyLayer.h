#pragma once
// The seven-day sign-in calendar. Once a calendar day the next day of the
// cycle can be signed for its reward; a missed day starts the cycle again at
// day 1; after day 6, day 7 can be signed every day while none is missed. A
// bundle button hands out the rewards of days 1 to 6 at once.
#include "game/ui/MyBaseLayer.h"

namespace engine::ui {
class Widget;
}

class DailyLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "DailyLayer/DailyLayer.csb";
    static constexpr int kDays = 7;
    // "lastday" of a profile that never signed: never today, always a gap.
    static constexpr int kNeverSigned = -2;

    static DailyLayer* create();

    void resetSign();
    // Recomputes the seven "day_%d_canSign" flags.
    void check_canSign();
    // Day d is bright exactly when it can be signed.
    void initBt(int day);
    void close() override;

    // Days from the last signing to today by the game's clock: 0 signed today,
    // 1 the next day, more a gap. Negative (the clock set back) is no gap.
    static int daysSinceSigned();

    // Today's day of the year (0 .. 365) and its year, taken when the dialog is built,
    // and whether a day was signed on it then.
    int today = 0;
    int year = 0;
    bool signedToday = false;

private:
    bool init() override;
    void dayCallback(engine::ui::Widget* sender);
    void sureCallback();
    void addBundleButton();
    engine::ui::Widget* currentDay = nullptr;
};
