#pragma once
// Black screen with the splash picture for 3 seconds, then the title.
#include "engine/scene/Scene.h"

class SplashLayer : public engine::LayerColor {
public:
    static SplashLayer* create();
    static engine::Scene* createScene();
    static constexpr float kSeconds = 3.0f;

private:
    bool init() override;
};
