#pragma once
// A running scene in a headless harness, plain pictures made in memory, and a
// recorder of widget touch events, for the widget tests.
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widget.h"

namespace ui_test {

struct UiStage {
    engine::Harness h;
    engine::Scene* scene = engine::Scene::create();

    UiStage() {
        engine::Director::getInstance()->runWithScene(scene);
        h.frame();
    }
    // Registers a plain picture under `name`, so widgets can load it by that name.
    static void picture(const std::string& name, int width, int height) {
        engine::Image image;
        image.width = width;
        image.height = height;
        image.rgba.assign(static_cast<size_t>(width * height * 4), 255);
        engine::TextureCache::getInstance()->addImage(image, name);
    }
};

// Records "name:type" for every touch event of the widgets it listens to.
struct TouchLog {
    std::vector<std::string> events;
    void listen(engine::ui::Widget* w) {
        std::string name = w->getName();
        w->addTouchEventListener([this, name](engine::Ref*, engine::ui::TouchEventType type) {
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            events.push_back(name + ":" + names[static_cast<int>(type)]);
        });
    }
};

}  // namespace ui_test
