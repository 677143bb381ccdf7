#pragma once
// A running scene with one node on it, for driving actions frame by frame.
#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

struct ActionStage {
    engine::Harness h;
    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;

    ActionStage() {
        scene = engine::Scene::create();
        node = engine::Node::create();
        scene->addChild(node);
        engine::Director::getInstance()->runWithScene(scene);
        h.frame();  // the scene takes the stage
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            h.frame();
    }
};
