#pragma once
// Replaces one scene by another through a colour: the old scene fades out
// over the first half, the new one fades in over the second. Touches are off
// while it runs. When it ends the old scene gets onExit, then the new scene
// onEnterTransitionDidFinish.
#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return _in.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;

private:
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    void finish();

    float _duration = 0;
    RefPtr<Scene> _in;
    RefPtr<Scene> _out;
    RefPtr<Node> _veil;
    bool _showIn = false;
};

}  // namespace engine
