/*
 * Runs a particle effect as a scene node. A system takes its config and texture from the cache or
 * from the caller, and entering the scene schedules its update. Each update emits new particles if
 * due, advances the emission clock, then ages, moves or removes the live ones, and may finally
 * take the node out of its parent. Drawing changes no particle: it turns each one into a textured
 * quad. Emission, update and drawing share the particle vector, and emission and drawing must
 * agree on the space in which the emitter's place is measured.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleCache.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;
constexpr uint32_t GL_SRC_ALPHA = 0x302;
constexpr uint32_t GL_ONE = 1;

float spread() {
    return RandomEngine::getInstance().rand_minus1_1();
}

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// The braces fix the evaluation order from left to right, so the random numbers go to red, green,
// blue and alpha in that order on each run.
Color4F randomColor(const Color4F& base, const Color4F& var) {
    return {clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
            clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread())};
}

// The linear part of a transform applied to a direction.
Vec2 applyLinear(const AffineTransform& t, Vec2 v) {
    return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y};
}

// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the result within 0
// to 255.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(clamp01(v) * 255.f + 0.5f);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    return autoreleased(p, p->initWithFile(plistFile));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    auto* p = new ParticleSystem();
    return autoreleased(p, p->initWithConfig(config, texture));
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    // The entry belongs to the cache. initWithConfig copies the config and takes its own texture
    // reference, so the node no longer needs the entry once it is set up.
    const ParticleCache::Effect* effect = ParticleCache::getInstance().effect(plistFile);
    if (!effect) return false;
    _fileName = plistFile;
    if (!initWithConfig(effect->config, effect->texture.get())) return false;
    // The file's source position is where the editor placed the emitter: the node's start position.
    setPosition(effect->config.sourcePosition);
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture* texture) {
    _config = config;
    _texture = texture;
    // Limits only the memory taken up front; the vector still grows when more particles are alive.
    _particles.reserve(static_cast<size_t>(std::min(config.totalParticles, 1024)));
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Here rather than at creation: cleanup on removal drops schedules, and a system may be added again.
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _config.duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// Called at birth and again when drawing; the difference is how far the emitter has travelled.
// GROUPED gives zero both times because its particles move with the node.
Vec2 ParticleSystem::emitterPlace() const {
    switch (_config.positionType) {
        case PositionType::FREE:
            return getNodeToWorldTransform().apply(Vec2::zero());
        case PositionType::RELATIVE:
            return getPosition();
        case PositionType::GROUPED:
            break;
    }
    return Vec2::zero();
}

// The number and order of the random draws here are part of a seeded replay: adding, dropping or
// moving one changes what later draws receive.
void ParticleSystem::emit(Particle& p) {
    const ParticleConfig& c = _config;
    p = Particle{};
    // With life 2, lifeVar 3 and a draw of -1 the sum is -1, which becomes 0. Such a particle is
    // removed later in the same update.
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * spread());
    p.pos = {c.posVar.x * spread(), c.posVar.y * spread()};
    p.birthPlace = emitterPlace();

    Color4F start = randomColor(c.startColor, c.startColorVar);
    Color4F end = randomColor(c.endColor, c.endColorVar);
    // A particle that dies at once never shows its deltas; keep them finite.
    float perSecond = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                    (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    p.size = std::max(0.f, c.startSize + c.startSizeVar * spread());
    // The marker is compared before any variance is added. When it matches, deltaSize keeps the 0
    // it got from the reset above. Otherwise a size going from 10 to 30 over 2 seconds changes by
    // 20 * 0.5 = 10 per second.
    if (c.endSize != ParticleConfig::SIZE_EQUAL_TO_START) {
        float endSize = std::max(0.f, c.endSize + c.endSizeVar * spread());
        p.deltaSize = (endSize - p.size) * perSecond;
    }
    float startSpin = c.startSpin + c.startSpinVar * spread();
    float endSpin = c.endSpin + c.endSpinVar * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    float angle = (c.angle + c.angleVar * spread()) * kRadiansPerDegree;
    if (c.mode == Mode::GRAVITY) {
        float speed = c.gravity.speed + c.gravity.speedVar * spread();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.gravity.radialAccel + c.gravity.radialAccelVar * spread();
        p.tangentialAccel = c.gravity.tangentialAccel + c.gravity.tangentialAccelVar * spread();
    } else {
        float startRadius = c.radius.startRadius + c.radius.startRadiusVar * spread();
        float endRadius = c.radius.endRadius + c.radius.endRadiusVar * spread();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * perSecond;
        p.angle = angle;
        // Stored in radians per second, the unit of p.angle, so step can add it without
        // converting.
        p.degreesPerSecond =
            (c.radius.rotatePerSecond + c.radius.rotatePerSecondVar * spread()) * kRadiansPerDegree;
    }
}

void ParticleSystem::step(Particle& p, float dt) const {
    if (_config.mode == Mode::GRAVITY) {
        // Radial acceleration pushes away from the source, tangential turns around it.
        float len = p.pos.length();
        // A particle exactly at the source has no outward direction. Dividing by its zero length
        // would give NaN, which would then stay in its position and velocity.
        Vec2 radial = len > 0 ? p.pos / len : Vec2::zero();
        // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity.gravity;
        // Velocity changes first, so the move below already uses the new value.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        // The position is rebuilt from angle and radius at each step, so in this mode the birth
        // offset from posVar does not survive the first step.
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    // Colours are not clamped here; draw limits them when it makes the vertex bytes.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    // Nothing is drawn: the system keeps its lifetime (and its removal) but makes no particles.
    bool simulate = Director::getInstance()->isRenderingEnabled();
    if (simulate && _active && _config.emissionRate > 0) {
        float interval = 1.f / _config.emissionRate;
        _emitCounter += dt;
        // At 50 particles per second the interval is 0.02. A frame of 0.05 seconds makes two
        // births and leaves 0.01 in the counter for the next frame.
        while (getParticleCount() < _config.totalParticles && _emitCounter > interval) {
            _particles.emplace_back();
            emit(_particles.back());
            _emitCounter -= interval;
        }
        // A full pool does not bank births for later.
        _emitCounter = std::min(_emitCounter, interval);
    }
    // The clock runs even when rendering is off, so a timed effect still ends. Emission came
    // first, so the frame that passes the duration still gets its births.
    if (_active) {
        _elapsed += dt;
        if (_config.duration != DURATION_FOREVER && _elapsed > _config.duration) stopSystem();
    }

    // Particles born in this update are aged and moved by the full dt as well.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            step(p, dt);
            ++i;
        } else {
            // Fills the gap with the last particle instead of shifting the rest. The index stays
            // put so that the moved particle gets its own turn; the order of particles is not
            // kept.
            p = _particles.back();
            _particles.pop_back();
        }
    }

    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        // Stay alive until the frame ends: the scheduler is still inside this call.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                          const Color3B& color) {
    if (!_texture || _particles.empty() || opacity == 0) return;
    // Our textures and vertex colours carry premultiplied alpha, so a file's
    // SRC_ALPHA source factor is ONE here (the same picture, alpha applied once).
    BlendFunc blend = _config.blend;
    if (blend.src == GL_SRC_ALPHA) blend.src = GL_ONE;
    const float u0 = _texture->u0(), v0 = _texture->v0(), u1 = _texture->u1(), v1 = _texture->v1();
    const float us[4] = {u0, u1, u0, u1};
    // The two lower corners take v1 and the two upper ones v0, in the same order as the corners
    // below.
    const float vs[4] = {v1, v1, v0, v0};
    const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    // FREE and RELATIVE particles stay where they were born while the emitter moves on:
    // shift them by the emitter's travel since, brought back into the node's space.
    const Vec2 place = emitterPlace();
    // Must undo the same space that emitterPlace uses: world for FREE, parent for RELATIVE.
    const AffineTransform toNode = _config.positionType == PositionType::FREE
                                       ? getNodeToWorldTransform().inverse()
                                       : getNodeToParentTransform().inverse();
    const bool trails = _config.positionType != PositionType::GROUPED;
    const float nodeAlpha = opacity / 255.f;
    for (const Particle& p : _particles) {
        // Alpha is multiplied into red, green and blue below to make them premultiplied. Full red
        // at alpha 0.5 under a white, opaque node gives the bytes 128, 0, 0, 128.
        float a = clamp01(p.color.a) * nodeAlpha;
        uint8_t r = toByte(p.color.r * a * color.r / 255.f);
        uint8_t g = toByte(p.color.g * a * color.g / 255.f);
        uint8_t b = toByte(p.color.b * a * color.b / 255.f);
        uint8_t alpha = toByte(a);
        // The travel is a difference of two points, so only the linear part of the transform
        // applies. If an unrotated, unscaled emitter moved from x 100 to 130, the shift is -30 and
        // the particle stays where it was.
        Vec2 center =
            _sourcePosition + p.pos + (trails ? applyLinear(toNode, p.birthPlace - place) : Vec2::zero());
        // Clockwise spin, as node rotation turns.
        float rad = -p.rotation * kRadiansPerDegree;
        // Size is folded into the sine and cosine, so the unit corners are scaled and turned in
        // one step. At size 10 and rotation 0, corner (-0.5, -0.5) lands 5 left of and 5 below the
        // centre.
        float cs = std::cos(rad) * p.size, sn = std::sin(rad) * p.size;
        Quad q;
        for (int i = 0; i < 4; ++i) {
            Vec2 local(center.x + corners[i].x * cs - corners[i].y * sn,
                       center.y + corners[i].x * sn + corners[i].y * cs);
            Vec2 world = transform.apply(local);
            q.v[i] = {world.x, world.y, us[i], vs[i], r, g, b, alpha};
        }
        renderer.drawQuad(_texture.get(), blend, q);
    }
}

}  // namespace engine
