#pragma once
// The lucky wheel: ten sectors of gold or items. A spin draws a sector with
// fixed chances, adds its prize at once, turns the wheel for 3 s to stop on
// it, then flies the prize into the inventory row at the bottom.
#include <array>
#include <map>

#include "game/data/TTItem.h"
#include "game/ui/MyBaseLayer.h"

namespace engine::ui {
class Widget;
}

class TurnTableLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "TurnTableLayer/TurnTableLayer.csb";
    static constexpr int kSectors = 10;
    // Chance in percent of sectors 1 .. 10.
    static const std::array<int, kSectors> _rate;

    // free: the one free spin after the first level ("bt_free" instead of "bt_sure").
    static TurnTableLayer* create(bool free);

    // The sector a draw r (0 .. 99) lands on; -1 when none.
    static int sectorForDraw(long r);
    // Where the wheel stops for a sector: sixteen turns, 36 degrees less per sector.
    static float stopAngle(int sector) { return 5796.0f - 36.0f * sector; }
    // sector 1 .. 10 -> prize.
    static const std::map<int, std::map<TTItem, int>>& prizeTable();

    // One spin; returns the sector drawn.
    int runTable();
    void updateBottomInfo();
    void close() override { removeFromParent(); }
    bool isFree() const { return _free; }

private:
    bool initWithFree(bool free);
    void blinkLights();
    void land(TTItem item);
    void setSpinning(bool spinning);

    bool _free = false;
    engine::ui::Widget* _body = nullptr;
    engine::ui::Widget* _close = nullptr;
    engine::ui::Widget* _freeButton = nullptr;
    engine::ui::Widget* _sure = nullptr;
};
