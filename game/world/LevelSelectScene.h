#pragma once
// The world map: sixty level buttons on a tall scroll view, the marker with
// the role portrait on the current level, the HUD (energy with its countdown,
// gold, bag) and the buttons that open the meta-game dialogs, the settings
// and role panels. After a won level it lets the rewards fly in, moves the
// marker on and may open the next level's start dialog by itself.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/data/DataTables.h"
#include "game/data/RewardHud.h"
#include "game/world/WorldMapEntry.h"

class LevelSelectScene : public engine::Layer, public RewardHud {
public:
    using Rewards = data_tables::ItemCounts;
    static constexpr const char* kLayout = "LevelSelect/LevelSelectLayer.csb";
    static constexpr int kEnergyInterval = 300;
    // A tap on a locked level: a short shake of its lock and this sound.
    static constexpr const char* kLockedSound = "level_locked";
    static constexpr float kLockedShakeSeconds = 0.3f;

    // The map in a scene of its own; the list form names the entry's fields in order.
    static engine::Scene* createScene(const WorldMapEntry& entry);
    static engine::Scene* createScene(int level, const Rewards& rewards, bool newLevelUnlocked,
                                      bool openNextLevel, bool reserved);
    static LevelSelectScene* create(const WorldMapEntry& entry);
    static LevelSelectScene* getInstance() { return _selectScene; }
    using engine::Layer::init;
    bool init(const WorldMapEntry& entry);
    ~LevelSelectScene() override;
    void onExit() override;

    // HUD ----------------------------------------------------------------
    engine::Node* getEnergyNode() const;
    engine::Node* getGoldNode() const;
    engine::Node* getBagNode() const;
    void updateGold();
    // Energy: the count, the catch-up from the stored start time and the countdown, which reads
    // the wall clock every frame.
    void updateEnergy();
    void updateEnergyRecover();
    void scheduleEnergy(float dt);
    // Roles: the three panels, the unlock show (returns its length, 1.3 s).
    void updateRole();
    float unLockRoleAction(int role, float delay);
    // A full-screen layer that swallows every touch while rewards fly.
    void forbiddenTouch(bool on) override;
    // Closes the settings panel, else the role panel; whether one was open.
    bool closeSetAndRole();
    void playSoundEffect(const std::string& key);
    // Opens the start dialog of `level` as a touch on its button does.
    void openLevel(int level);
    // Handles the back key: closes the top-most thing, or asks the host to leave.
    void onBackKey();

    // RewardHud ----------------------------------------------------------
    engine::Node* rewardLayer() override;
    engine::Node* rewardTarget(TTItem item) override;
    void refreshItemDisplay(TTItem item) override;
    void flyInPendingRewards() override;

    // Taps on the sound button in the current 3 s window.
    static int soundTapCount;

    engine::ui::Widget* rootLayout = nullptr;
    engine::ui::ScrollView* scrollMap = nullptr;
    engine::ui::Widget* setPanel = nullptr;
    engine::ui::Widget* rolePanel = nullptr;
    // The dimmer under the open role panel, "role_dimmer".
    engine::ui::Widget* roleDimmer = nullptr;
    engine::ui::TextAtlas* energyLabel = nullptr;
    // The countdown "time_text", found once: the countdown runs every frame.
    engine::ui::Text* energyTime = nullptr;
    engine::ui::TextAtlas* goldLabel = nullptr;
    engine::ui::Button* roleButton = nullptr;
    engine::ui::Widget* marker = nullptr;
    bool setPanelOpen = false;
    bool rolePanelOpen = false;
    // Seconds the countdown shows next (the one after the current second).
    int energyCountdown = -1;
    int roleGuideStep = 0;
    int roleJustUnlocked = -1;
    engine::Node* touchBlocker = nullptr;

private:
    void setUpLevelButtons();
    // A level button or the marker: began closes a panel, ended opens the level in the sender's tag.
    void touchLevelCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void wireLockedLevel(engine::ui::Widget* lockedLook);
    void placeMarker(int level);
    void scrollToLevel(int level);
    float unlockRolesByProgress();
    void runEntrySequence(const WorldMapEntry& entry);
    void openSignInOnEntry(bool newLevelUnlocked);
    engine::Vec2 levelPosition(int level) const;

    // HUD wiring and the dialogs the buttons open (LevelSelectHud.cpp).
    void wireHud();
    void wireButton(const std::string& name, const std::function<void()>& onEnded, bool closesPanels = true);
    void addDialog(engine::Node* dialog);
    void dropIn(engine::Node* dialog, bool fadeOnClose);
    void openClockDialog(const std::string& name);
    void toggleSettings();
    void toggleMusic();
    void tapSound();
    void registerBackKey();

    // Role panel (LevelSelectRoles.cpp).
    void wireRoles();
    void roleCallback();
    void changeRole(int role);
    void unlockRoleByOffer(int role);
    void openRolePanel();
    void closeRolePanel();
    void showRolePortraits();

    static LevelSelectScene* _selectScene;
};
