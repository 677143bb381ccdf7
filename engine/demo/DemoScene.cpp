/*
 * Builds one layer that shows off the engine and keeps itself moving. init places the fixed
 * pieces, fills the arena with berries, then starts input and the frame update; from there frames
 * run through update, and clicks through burst and dropBerry. _berries pairs each dropped sprite
 * with its motion by plain pointer, while the layer has the sprite as a child. Pictures are drawn
 * in code and shared through the texture cache by key.
 */
#include "engine/demo/DemoScene.h"

#include <string>

#include "engine/Director.h"
#include "engine/action/Animate.h"
#include "engine/base/Random.h"
#include "engine/demo/DemoArt.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace engine::demo {

namespace {

constexpr float kGravity = -900;
// Also the collision size: update keeps berry centres half of it, 24 units, from walls and floor.
constexpr int kBerrySize = 48;
constexpr int kStartBerries = 24;
const char* kDigitsKey = "demo/digits.png";

struct Kind {
    const char* key;
    Shape shape;
    Color3B color;
};
const Kind kKinds[] = {
    {"demo/berry_red.png", Shape::DISC, {230, 60, 80}},
    {"demo/berry_purple.png", Shape::ROUNDED_SQUARE, {150, 80, 210}},
    {"demo/berry_blue.png", Shape::DIAMOND, {60, 150, 240}},
    {"demo/berry_yellow.png", Shape::STAR, {250, 200, 50}},
};

// A generated picture under a key, packed into the shared atlas like a small picture file.
Texture* picture(const std::string& key, const Image& image) {
    // The key alone decides: a later image under a known key is ignored, so different pictures
    // need different keys.
    TextureCache* cache = TextureCache::getInstance();
    if (Texture* t = cache->getTextureForKey(key)) return t;
    return cache->addImage(image, key, true);
}

// The index wraps over the four kinds: 5 gives 5 % 4 = 1, the purple rounded square.
Texture* berryTexture(size_t kind) {
    const Kind& k = kKinds[kind % std::size(kKinds)];
    return picture(k.key, shapePicture(k.shape, kBerrySize, k.color));
}

Texture* glowTexture() {
    return picture("demo/glow.png", glowPicture(32));
}

Label* caption(Node* parent, const std::string& text, float size, Vec2 at) {
    Label* l = Label::createWithTTF(text, Label::kDefaultFont, size);
    l->setPosition(at);
    parent->addChild(l, 5);
    return l;
}

}  // namespace

// When create yields null, the scene is still returned, just without the layer.
Scene* DemoLayer::createScene() {
    Scene* scene = Scene::create();
    if (DemoLayer* layer = create()) scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    auto* l = new DemoLayer();
    return autoreleased(l, l->init());
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    setName("DemoLayer");
    addChild(LayerColor::create(Color4B(28, 32, 58, 255)), -10);
    Size size = getContentSize();
    // Spans heights 60 to 360. It is set before the berries drop because their start points are
    // worked out from it.
    _arena = Rect(0, 60, size.width, 300);
    addTexts();
    addClippedWindow();
    addInvertedPanel();
    addAnimatedSprite();
    addParticles();
    // Puts each berry in the middle of its own column at a scattered height: berry 5 gets 60 + 40
    // + 265 % 220 = 145. None starts above 319, so dropBerry leaves the click counter at 0.
    for (int i = 0; i < kStartBerries; ++i)
        dropBerry(Vec2(_arena.getMinX() + (i + 0.5f) * _arena.size.width / kStartBerries,
                       _arena.getMinY() + 40 + (i * 53) % 220));
    addInput();
    scheduleUpdate();
    return true;
}

void DemoLayer::addTexts() {
    Size size = getContentSize();
    Label* title = caption(this, "Berrytrek engine demo", 46, Vec2(size.width / 2, size.height - 70));
    title->setTextColor(Color4B(255, 236, 180, 255));
    title->enableOutline(Color4B(120, 40, 20, 255), 3);
    Label* help =
        Label::createWithTTF("Click to spray sparks and drop a berry.\nEscape or Backspace ends the demo.",
                             Label::kDefaultFont, 24, Size(560, 0), TextHAlignment::CENTER);
    help->setPosition(size.width / 2, size.height - 150);
    help->enableShadow(Color4B(0, 0, 0, 160), Vec2(2, -2));
    addChild(help, 5);
    caption(this, "clicks", 22, Vec2(100, 900));
    // The counter label gets only the key, so the digits must be in the cache first. Its cell size
    // and first character have to match this char map.
    TextureCache::getInstance()->addImage(
        digitsCharMap(Label::kDefaultFont, 32, 48, Color4B(255, 220, 90, 255)), kDigitsKey, true);
    _counter = LabelAtlas::create("0", kDigitsKey, 32, 48, '0');
    _counter->setPosition(84, 830);
    addChild(_counter, 5);
    _stats = caption(this, "", 18, Vec2(size.width / 2, 24));
    _stats->setColor(Color3B(170, 180, 210));
}

void DemoLayer::addClippedWindow() {
    const Vec2 centre(320, 650);
    // The rim is the mask's disc slightly larger, 256 * 1.25 = 320 against 256 * 1.2 = 307.2, and
    // lies below the clip, so a thin ring shows around the window.
    Sprite* rim =
        Sprite::createWithTexture(picture("demo/rim.png", shapePicture(Shape::DISC, 256, {240, 240, 250})));
    rim->setPosition(centre);
    rim->setScale(1.25f);
    addChild(rim, 1);
    Sprite* mask =
        Sprite::createWithTexture(picture("demo/mask.png", shapePicture(Shape::DISC, 256, {255, 255, 255})));
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setName("clip");
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(centre);
    clip->setScale(1.2f);
    addChild(clip, 2);
    _stripes = Sprite::createWithTexture(
        picture("demo/stripes.png", stripesPicture(256, {40, 170, 120}, {30, 110, 90}, 32)));
    // Before the clip's own scale the stripes are 409.6 a side. Their nearest edge stays 204.8
    // from the centre at every angle, past the mask's corners at 181, so update can turn them
    // without baring a gap.
    _stripes->setScale(1.6f);
    clip->addChild(_stripes);
    for (size_t i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithTexture(berryTexture(i));
        s->setPosition(-60 + 60 * float(i), -20 + 30 * float(i % 2));
        s->setScale(1.5f);
        clip->addChild(s);
    }
    caption(this, "stencil clip with alpha threshold", 20, Vec2(centre.x, centre.y - 180));
}

void DemoLayer::addInvertedPanel() {
    const Vec2 at(320, 385);
    // The stencil is an empty node that only groups the stars, so one clip can cut several holes.
    ClippingNode* clip = ClippingNode::create(Node::create());
    clip->setName("inverted");
    clip->setInverted(true);
    clip->setAlphaThreshold(0.1f);
    clip->setPosition(at);
    addChild(clip, 2);
    for (int i = 0; i < 3; ++i) {
        Sprite* hole = Sprite::createWithTexture(
            picture("demo/hole.png", shapePicture(Shape::STAR, 96, Color3B::white())));
        hole->setPosition(-160 + 160 * float(i), 0);
        clip->getStencil()->addChild(hole);
    }
    LayerColor* panel = LayerColor::create(Color4B(70, 190, 200, 255), 560, 110);
    panel->setPosition(-280, -55);
    clip->addChild(panel);
    caption(this, "inverted clip: the stars are holes", 20, Vec2(at.x, at.y - 72));
}

void DemoLayer::addAnimatedSprite() {
    Animation* animation = Animation::create();
    for (size_t i = 0; i < std::size(kKinds); ++i)
        animation->addFrame(berryTexture(i));
    animation->setDelayPerUnit(0.25f);
    Sprite* sprite = Sprite::createWithTexture(berryTexture(0));
    sprite->setName("animated");
    sprite->setPosition(540, 880);
    sprite->setScale(2);
    addChild(sprite, 4);
    sprite->runAction(Animate::create(animation));
    // Start the animation over each time it ends.
    RefPtr<Animation> keep(animation);
    // The callback holds a counted reference to the animation because each replay builds a new
    // Animate from it. The sprite is a plain pointer, as the callback is scheduled on that same
    // sprite.
    sprite->schedule(
        [sprite, keep](float) {
            if (sprite->getNumberOfRunningActions() == 0) sprite->runAction(Animate::create(keep.get()));
        },
        0, "replay");
    caption(this, "frame animation", 20, Vec2(540, 810));
}

void DemoLayer::addParticles() {
    ParticleConfig swirl;
    swirl.mode = ParticleConfig::Mode::RADIUS;
    swirl.totalParticles = 140;
    swirl.life = 1.6f;
    swirl.lifeVar = 0.4f;
    // 80 a second living 1.6 seconds on average makes about 128 alive, under the cap of 140.
    swirl.emissionRate = 80;
    swirl.angleVar = 180;
    swirl.startColor = Color4F(1, 0.8f, 0.3f, 1);
    swirl.startColorVar = Color4F(0, 0.2f, 0.2f, 0);
    swirl.endColor = Color4F(1, 0.3f, 0.6f, 0);
    swirl.startSize = 30;
    swirl.startSizeVar = 8;
    swirl.endSize = 12;
    swirl.radius.startRadius = 0;
    swirl.radius.endRadius = 115;
    swirl.radius.rotatePerSecond = 140;
    swirl.radius.rotatePerSecondVar = 30;
    swirl.blend = BlendFunc::additive();
    ParticleSystem* particles = ParticleSystem::createWithConfig(swirl, glowTexture());
    particles->setName("particles");
    particles->setPosition(320, 880);
    addChild(particles, 3);
}

// Emits for 0.15 seconds at 270 a second, about 40 sparks, which matches the cap. The
// longest-lived end near 0.15 + 0.8 = 0.95 seconds.
void DemoLayer::burst(Vec2 at) {
    ParticleConfig spray;
    spray.totalParticles = 40;
    spray.duration = 0.15f;
    spray.life = 0.6f;
    spray.lifeVar = 0.2f;
    spray.emissionRate = 270;
    spray.angle = 90;
    spray.angleVar = 180;
    spray.startColor = Color4F(1, 1, 0.8f, 1);
    spray.endColor = Color4F(1, 0.5f, 0.2f, 0);
    spray.startSize = 18;
    spray.endSize = 4;
    spray.gravity.gravity = Vec2(0, -500);
    spray.gravity.speed = 260;
    spray.gravity.speedVar = 80;
    spray.blend = BlendFunc::additive();
    ParticleSystem* sparks = ParticleSystem::createWithConfig(spray, glowTexture());
    sparks->setName("burst");
    sparks->setPosition(at);
    sparks->setAutoRemoveOnFinish(true);
    addChild(sparks, 6);
}

void DemoLayer::addInput() {
    auto* touch = EventListenerTouchOneByOne::create();
    // Claiming the touch is what lets the ended handler below be called.
    touch->onTouchBegan = [](Touch*) { return true; };
    touch->onTouchEnded = [this](Touch* t) {
        burst(t->getLocation());
        dropBerry(t->getLocation());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode code) {
        // Escape needs no test of its own: KEY_ESCAPE has the same value as KEY_BACK.
        if (code == KeyCode::KEY_BACK || code == KeyCode::KEY_BACKSPACE) Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Code that takes a berry off the layer must drop its entry in _berries too, because update uses
// the pointer unchecked. The kind comes from the count before the new entry goes in, so kinds take
// turns: after the 24 start berries comes 24 % 4 = 0, red.
void DemoLayer::dropBerry(Vec2 at) {
    RandomEngine& rnd = RandomEngine::getInstance();
    Sprite* s = Sprite::createWithTexture(berryTexture(_berries.size()));
    s->setPosition(at);
    addChild(s, 3);
    _berries.push_back(
        {s, Vec2(rnd.rand_minus1_1() * 220, 200 + rnd.rand_0_1() * 300), rnd.rand_minus1_1() * 180});
    if (_counter && at.y > _arena.getMaxY()) {
        ++_clicks;
        _counter->setString(std::to_string(_clicks));
    }
}

// Moves each berry by its old velocity, then applies gravity, then corrects walls and floor before
// placing the sprite. There is no ceiling, so berries dropped higher up fall in.
void DemoLayer::update(float dt) {
    for (Berry& b : _berries) {
        Vec2 p = b.sprite->getPosition() + b.velocity * dt;
        b.velocity.y += kGravity * dt;
        float half = kBerrySize / 2.f;
        if (p.x < _arena.getMinX() + half || p.x > _arena.getMaxX() - half) {
            b.velocity.x = -b.velocity.x;
            // Back on the limit, the berry is not flipped again next frame, which would send it
            // into the wall. std::clamp needs an arena at least 48 wide.
            p.x = std::clamp(p.x, _arena.getMinX() + half, _arena.getMaxX() - half);
        }
        // The speed test spares a berry that is already rising from a second kick.
        if (p.y < _arena.getMinY() + half && b.velocity.y < 0) {
            // Floors give a fresh kick so the crowd never settles.
            b.velocity.y = 500 + RandomEngine::getInstance().rand_0_1() * 250;
            p.y = _arena.getMinY() + half;
        }
        b.sprite->setPosition(p);
        b.sprite->setRotation(b.sprite->getRotation() + b.spin * dt);
    }
    if (_stripes) _stripes->setRotation(_stripes->getRotation() + 20 * dt);
    _statsAge += dt;
    if (_statsAge >= 0.5f) updateStats();
}

void DemoLayer::updateStats() {
    // Reset ahead of the early return, so without a renderer the next try waits another half
    // second.
    _statsAge = 0;
    Renderer* r = Director::getInstance()->getRenderer();
    if (!r || !_stats) return;
    const FrameStats& s = r->lastFrameStats();
    _stats->setString(std::to_string(_berries.size()) + " berries, " + std::to_string(s.drawCalls) +
                      " draw calls, " + std::to_string(s.quads) + " quads");
}

}  // namespace engine::demo
