#pragma once
// The level scene around the board. This holds the counters the board writes
// and the decisions made on them (targets, moves, stars, the level's end);
// the HUD widgets, dialogs and buttons arrive with the level-scene work.
#include <map>
#include <string>

#include "engine/scene/Scene.h"
#include "game/board/LevelTargets.h"
#include "game/data/TTItem.h"
#include "game/data/TaskType.h"

class MapLayer;

class GameScene : public engine::Layer {
public:
    static GameScene* create(int level);
    static engine::Scene* createScene(int level);
    static GameScene* getRunningGameScene() { return _gameScene; }
    virtual bool init(int level);
    ~GameScene() override;
    void onExit() override;

    // Board services ----------------------------------------------------
    void initInfo(int moves, const LevelTargets& targets);
    void updateStepInfo();
    void updateTargetInfo();
    void updateTargetInfoText();
    void updateSkillInfo();
    void updateItemInfo();
    void updateStarBarInfo(int remaining, int bonusMoves);
    bool isTargetFinish() const;
    void updateInfo();
    void gameWin();
    void gameLoss();
    // Each distinct sound file starts at most once per 0.2 s.
    void playSoundEffect(const std::string& file);
    engine::Vec2 getItemPos(TTItem item) const;
    void girlControl(int first, int second);
    // The app came back to the foreground: the board takes touches again.
    void openTouchBegan();
    // Called whenever the board settles in the playing state; no effect.
    void ItemGuide() {}
    // Where the board's bonus flights start: the moves-left label.
    engine::Vec2 stepLabelWorldPosition() const;
    // The target slot's answer to a piece flying in (after `delay` seconds).
    void showTargetArrival(const std::string& key, const std::string& picture, float delay);
    // Remaining count of a target (never below 0).
    int remainingOf(const std::string& key) const;
    int remainingTotal() const;

    int level = 0;
    MapLayer* mapLayer = nullptr;
    int movesTotal = 0;
    int movesUsed = 0;
    int score = 0;
    int stars = 0;
    bool finished = false;
    int skillPoints = 0;
    int skillMax = 0;
    LevelTargets targets;
    std::map<std::string, int> collected;
    int targetTotal = 0;
    std::map<TaskType, int> levelTaskCounts;
    std::map<std::string, bool> soundPlaying;
    bool guideTipShown = false;
    int girlFirst = -1, girlSecond = -1;
    // A result (win or loss) has been handed to the player.
    bool resultOpened = false;
    // Star-bar percent and the stars it shows.
    double starBarPercent = 0;
    int starBarStars = 0;

private:
    // What the target slots show, for change detection: finished flag and number.
    std::map<std::string, std::pair<bool, int>> _targetShown;
    static GameScene* _gameScene;
};
