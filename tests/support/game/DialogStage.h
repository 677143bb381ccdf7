#pragma once
// A running scene to put one dialog on, with taps on its widgets by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace game_testing {

class DialogStage {
public:
    explicit DialogStage(GameTestEnv& env) : env(env) {
        engine::Director::getInstance()->runWithScene(scene);
        env.harness.frame();
    }

    // Adds the dialog at the dialogs' z-order and lets one frame pass. The stage
    // keeps it alive, so a test may still ask a closed dialog for its parent.
    template <class T>
    T* show(T* dialog) {
        shown.emplace_back(dialog);
        scene->addChild(dialog, 100);
        env.harness.frame();
        return dialog;
    }

    // A tap on the centre of the widget named `name` under root (a test failure when it is missing).
    void tap(engine::Node* root, const std::string& name) {
        engine::ui::Widget* widget = root ? engine::ui::seekWidgetByName(root, name) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        if (widget) tap(widget);
    }
    void tap(engine::Node* widget) {
        engine::Size size = widget->getContentSize();
        env.harness.tap(widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    GameTestEnv& env;
    engine::Scene* scene = engine::Scene::create();
    std::vector<engine::RefPtr<engine::Node>> shown;
};

// Fixture base of the dialog tests: fresh game singletons and a running scene.
class DialogTest : public ::testing::Test {
protected:
    GameTestEnv env;
    DialogStage stage{env};
    TTDataManager* data = TTDataManager::getInstance();
};

}  // namespace game_testing
