#pragma once
// The engine's own demo: sprites from small packed pictures, text, a frame
// animation, a clipped and an inverted-clipped region, particles and a
// number-atlas counter. A click sprays sparks and drops a new berry; Escape
// or Backspace ends the demo.
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

namespace engine::demo {

class DemoLayer : public Layer {
public:
    static Scene* createScene();
    static DemoLayer* create();

    void update(float dt) override;
    // Adds a bouncing berry at a design point (what a click does).
    void dropBerry(Vec2 at);
    size_t berryCount() const { return _berries.size(); }
    int clicks() const { return _clicks; }

protected:
    bool init() override;

private:
    struct Berry {
        Sprite* sprite;
        Vec2 velocity;
        float spin;
    };
    void addTexts();
    void addClippedWindow();
    void addInvertedPanel();
    void addAnimatedSprite();
    void addParticles();
    // A short spray of sparks where a click landed; it removes itself.
    void burst(Vec2 at);
    void addInput();
    void updateStats();

    std::vector<Berry> _berries;
    Rect _arena;
    Label* _stats = nullptr;
    LabelAtlas* _counter = nullptr;
    Node* _stripes = nullptr;
    int _clicks = 0;
    float _statsAge = 0;
};

}  // namespace engine::demo
