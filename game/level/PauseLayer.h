#pragma once
// The pause dialog over a level: resume, music and sound switches, and the
// way out to the world map ("exit" and "help" both leave).
#include "game/ui/MyBaseLayer.h"

namespace engine {
class Ref;
}
namespace engine::ui {
class Button;
enum class TouchEventType;
}  // namespace engine::ui

class PauseLayer : public MyBaseLayer {
public:
    static constexpr const char* kLayout = "PauseLayer/PauseLayer.csb";
    static constexpr const char* kAdPlacement = "8747";

    static PauseLayer* create();
    bool init() override;

    void resumeCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void exitCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void musicCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void soundCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::ui::Button* resume = nullptr;
    engine::ui::Button* exit = nullptr;
    engine::ui::Button* help = nullptr;
    engine::ui::Button* music = nullptr;
    engine::ui::Button* sound = nullptr;

private:
    engine::ui::Button* hook(const char* name,
                             void (PauseLayer::*handler)(engine::Ref*, engine::ui::TouchEventType));
    static void showForbidden(engine::ui::Button* button, bool on);
};
