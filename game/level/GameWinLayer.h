#pragma once
// The win dialog: records the result (stars, highest level, task counts),
// shows the stars, the score and the rewards, then offers "next", "again" and
// "home". The rewards are handed to the world map, which pays them out.
#include "engine/ui/Widget.h"
#include "game/data/DataTables.h"
#include "game/ui/MyBaseLayer.h"

class GameWinLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "GameWinLayer/GameWinLayer.csb";
    static constexpr int kRewardSlots = 3;
    static constexpr int kReplayEnergy = 5;

    static GameWinLayer* create(int level, int score, int stars);
    ~GameWinLayer() override = default;

    // The back key: the way home, once the exits are usable.
    void close() override;
    void nextCallback();
    void againCallback();
    void homeCallback();
    // Seconds until the exits become usable (1.6, 1.9 or 2.2).
    static float unlockDelay(int stars) { return stars * 0.3f + 1.0f + 0.3f; }
    // Seconds until the last star has landed and rung (1.4, 1.9 or 2.4).
    static float starsLanded(int stars) { return stars > 0 ? (stars - 1) * 0.5f + 1.0f + 0.4f : 0.0f; }
    // Seconds until the wheel or offer that may follow opens: once the stars have landed
    // and had a moment on their own (2.2, 2.7 or 3.2; the exits are usable before).
    static float followUpDelay(int stars);
    bool exitsUsable() const { return _exitsUsable; }

    int level = 0;
    data_tables::ItemCounts awards;
    bool reachedNewLevel = false;
    engine::ui::Widget* homeButton = nullptr;
    engine::ui::Widget* nextButton = nullptr;
    engine::ui::Widget* againButton = nullptr;

private:
    bool initWith(int level, int score, int stars);
    // Highest level, stars and task counts; the awards for the stars newly earned.
    void recordWin(int stars);
    void showRewards();
    void showStars(int stars);
    // The first exit chosen takes the lock and dims every exit; later ones find it taken.
    bool chooseExit();
    void leave(bool goNext);
    bool _exitsUsable = false;
};
