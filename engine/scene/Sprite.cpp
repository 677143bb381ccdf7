/*
 * Joins a texture to a node and draws it as one rectangle of the node's content size. Both ways of
 * giving a picture, by name or by texture, end in setTexture(Texture*), which keeps texture and
 * size in step.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"

namespace engine {

// Integer division rounds down: a channel of 200 at opacity 128 gives 25600 / 255 = 100. At
// opacity 255 channels come out unchanged.
Color4B premultipliedColor(const Color3B& c, uint8_t opacity) {
    auto pm = [opacity](uint8_t v) { return static_cast<uint8_t>(unsigned(v) * opacity / 255); };
    return Color4B(pm(c.r), pm(c.g), pm(c.b), opacity);
}

Sprite::Sprite() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return autoreleased(s, s->init());
}

Sprite* Sprite::create(const std::string& filename) {
    auto* s = new Sprite();
    return autoreleased(s, s->initWithFile(filename));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    return autoreleased(s, s->initWithTexture(texture));
}

// The load is not checked: a null texture from the cache still counts as success and leaves a
// sprite of size 0.
bool Sprite::initWithFile(const std::string& filename) {
    setTexture(filename);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    setTexture(texture);
    return true;
}

void Sprite::setTexture(const std::string& filename) {
    _fileName = filename;
    setTexture(TextureCache::getInstance()->addImage(filename));
}

// Leaves _fileName alone, so getFileName() tells only of the last picture set by name.
void Sprite::setTexture(Texture* texture) {
    _texture = texture;
    setContentSize(texture ? texture->getContentSize() : Size());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                  const Color3B& color) {
    if (!_texture || opacity == 0) return;
    renderer.drawTexturedRect(_texture.get(), _blend, transform, getContentSize(),
                              premultipliedColor(color, opacity), _flipX, _flipY);
}

}  // namespace engine
