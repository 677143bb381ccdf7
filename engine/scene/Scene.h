#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen; sized to the design area.
class Scene : public Node {
public:
    static Scene* create();
    virtual bool isTransition() const { return false; }

protected:
    bool init() override;
};

// A full-screen node for a screen's content.
class Layer : public Node {
public:
    static Layer* create();

protected:
    bool init() override;
};

// A layer filled with one colour (opacity included).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    bool initWithColor(const Color4B& color, float width, float height);
};

}  // namespace engine
