/*
 * Builds the container nodes of a screen: a create() call allocates the node, runs its init step
 * and passes the node and the result to autoreleased(). Scene and Layer read the director's window
 * size once, at that moment. A colour layer keeps its fill in the node's own colour and opacity,
 * and draw() multiplies the two it is handed into one vertex colour.
 */
#include "engine/scene/Scene.h"

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    return autoreleased(s, s->init());
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() {
    auto* l = new Layer();
    return autoreleased(l, l->init());
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return autoreleased(l, l->initWithColor(color, width, height));
}

// Does not go through Layer::init(), so the window size never overrides the given one. The alpha
// is split off into the node's opacity, since setColor() gets only the three colour channels.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color) {
    if (opacity == 0) return;
    // Untextured quads sample a white page.
    renderer.drawTexturedRect(nullptr, BlendFunc::premultiplied(), transform, getContentSize(),
                              premultipliedColor(color, opacity));
}

}  // namespace engine
