#pragma once
// The lucky wheel: ten sectors of gold or items. A spin draws a sector with
// fixed chances, adds its prize at once, turns the wheel for 3 s to stop on
// it (ticking at each sector edge that passes the pointer), then names the
// prize and flies it into the inventory row at the bottom.
#include <array>
#include <map>
#include <string>

#include "game/data/TTItem.h"
#include "game/ui/MyBaseLayer.h"

namespace engine::ui {
class Widget;
}

class TurnTableLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "TurnTableLayer/TurnTableLayer.csb";
    static constexpr int kSectors = 10;
    static constexpr const char* kTickSound = "wheel_tick";
    static constexpr const char* kPrizeSound = "wheel_prize";
    // How long the prize's name stays up after the wheel stops.
    static constexpr float kPrizeWordSeconds = 1.8f;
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
    // What the wheel says it gave: "20 Gold", "1 Shovel"; empty for no prize.
    static std::string prizeWords(int sector);
    // Sector edges that have passed the pointer at a wheel rotation (sectors are centred on it at rest).
    static int edgesPassed(float rotation) { return static_cast<int>((rotation + 18.0f) / 36.0f); }

    // One spin; returns the sector drawn.
    int runTable();
    void updateBottomInfo();
    void close() override { removeFromParent(); }
    bool isFree() const { return _free; }

private:
    bool initWithFree(bool free);
    void blinkLights();
    void land(TTItem item, int sector);
    void tickEdges();
    void showPrizeWords(int sector);
    void setSpinning(bool spinning);

    bool _free = false;
    engine::ui::Widget* _body = nullptr;
    engine::ui::Widget* _close = nullptr;
    engine::ui::Widget* _freeButton = nullptr;
    engine::ui::Widget* _sure = nullptr;
    engine::ui::Widget* _prizeWord = nullptr;
    int _edgesTicked = 0;
};
