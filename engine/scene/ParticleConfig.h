#pragma once
// What a particle effect file says, read from its property list (the Particle
// Designer keys). Numbers may be typed <real> or <integer> in the file.
#include <string>

#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/render/Renderer.h"

namespace engine {

struct ParticleConfig {
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // FREE: particles stay where they were born in the world when the emitter
    // moves; RELATIVE: they stay in the emitter's parent; GROUPED: they move with it.
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
    static constexpr float DURATION_FOREVER = -1;
    // finishParticleSize -1: particles keep their start size.
    static constexpr float SIZE_EQUAL_TO_START = -1;

    std::string configName;
    Mode mode = Mode::GRAVITY;
    int totalParticles = 0;
    float duration = DURATION_FOREVER;
    float life = 0, lifeVar = 0;
    // Particles per second.
    float emissionRate = 0;
    // Degrees, counter-clockwise from +x.
    float angle = 0, angleVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    // Spin of each particle in degrees, clockwise like node rotation.
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    // Where the file placed the emitter (the node's initial position) and the spread of birth points.
    Vec2 sourcePosition, posVar;
    PositionType positionType = PositionType::FREE;
    BlendFunc blend = BlendFunc::additive();

    struct Gravity {
        Vec2 gravity;
        float speed = 0, speedVar = 0;
        float radialAccel = 0, radialAccelVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
    } gravity;
    struct Radius {
        float startRadius = 0, startRadiusVar = 0;
        float endRadius = 0, endRadiusVar = 0;
        // Degrees per second.
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
    } radius;

    std::string textureFileName;
    // Base64 of a PNG or TIFF, gzipped or not; empty = not embedded.
    std::string textureImageData;
};

// Reads a particle dictionary. Fails, with a log line naming `nameForLog`,
// when it lacks maxParticles (it is not a particle file then).
bool readParticleConfig(const ValueMap& dict, ParticleConfig& out, const std::string& nameForLog);

}  // namespace engine
