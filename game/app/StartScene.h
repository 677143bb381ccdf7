#pragma once
// The title: a loading bar filled over 100 frames, the daily reset, the
// first-run save at 70 % and the hand-over at 100 % (level 1 for a new player,
// the world map otherwise). There is no touch to continue.
#include "engine/scene/Scene.h"

namespace engine::ui {
class LoadingBar;
}

class StartScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "StartLayer/StartLayer.csb";
    static constexpr const char* kFirstSaveData = "firstSaveData";

    static StartScene* create();
    static engine::Scene* createScene();

    // Once per frame while scheduled; the bar moves by frames, not by time.
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    // The progress bar "bar" of the layout; null when the layout lacks it.
    engine::ui::LoadingBar* loadingBar = nullptr;
    // Percent shown by the bar.
    float progress = 0;

private:
    bool init() override;
    void handOver();
};
