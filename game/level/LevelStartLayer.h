#pragma once
// The dialog before a level: its number, the stars already earned, the
// targets, the four pre-level items bought with gold (refunded on deselect or
// close) and the start button that spends 5 energy and opens the level.
#include <array>

#include "game/ui/MyBaseLayer.h"

namespace engine::ui {
class Widget;
}

class LevelStartLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "LevelStartLayer/LevelStartLayer.csb";
    static constexpr int kEnergyCost = 5;
    static constexpr int kItemSlots = 4;
    static constexpr int kTargetSlots = 6;

    static LevelStartLayer* create(int level);
    ~LevelStartLayer() override;

    // Toggles pre-level item 1..4: buys it with gold, or refunds it.
    void itemCall(int item);
    // Refunds every bought item and removes the dialog.
    void close() override;
    // Leaving the stage any way but into the level (the game ending with the dialog open
    // among them) refunds what it bought: its items live only in memory, their gold in the profile.
    void onExit() override;
    // The start button: 5 energy, then the level (or the energy offer when short).
    void start();

    // Openings since the last advertisement; every fifth shows one.
    static int passlevel;

    int level = 0;
    std::array<engine::ui::Widget*, kItemSlots> itemChecks{};
    engine::ui::Widget* startButton = nullptr;

private:
    bool initWithLevel(int level);
    void showStars();
    void showTargets();
    void wireItems();
    // Takes the 5 energy and starts, or opens the energy offer and tries again once it is granted.
    void spendEnergy();
    // The message that this level's map cannot be read.
    void sayMapUnreadable();
    void onStarted();
    bool bought(int item) const;
    void refundPurchases();
    // The level scene is on its way: the items bought go into it.
    bool _levelStarting = false;
};
