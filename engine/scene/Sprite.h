#pragma once
// A picture on screen. A sprite whose picture is missing still exists (size
// 0, draws nothing), so a bad asset never takes a screen down.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture* texture);

    // Changes the picture; the content size follows it.
    void setTexture(const std::string& filename);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture.get(); }
    const std::string& getFileName() const { return _fileName; }
    void setFlippedX(bool on) { _flipX = on; }
    void setFlippedY(bool on) { _flipY = on; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    Sprite();
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture* texture);

    RefPtr<Texture> _texture;
    std::string _fileName;
    BlendFunc _blend = BlendFunc::premultiplied();
    bool _flipX = false, _flipY = false;
};

// Premultiplied vertex colour for a displayed colour and opacity.
Color4B premultipliedColor(const Color3B& color, uint8_t opacity);

}  // namespace engine
