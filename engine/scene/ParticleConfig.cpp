/*
 * Turns a property-list dictionary into a ParticleConfig. The entry function wraps the dictionary
 * in a reader whose typed lookups replace missing or unusable numbers with a fallback, then fills
 * a local config key by key and hands it over at the end. Gravity and radius settings are both
 * read, whatever the mode. Only a missing maxParticles makes the read fail; an unknown blend
 * factor or an excessive count is logged and replaced.
 */
#include "engine/scene/ParticleConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A generous ceiling: a broken file asking for millions would stall the frame.
constexpr int kMaxParticles = 20000;

// Keeps a reference to the dictionary, not a copy, so it must not outlive the map it was built
// from.
class Reader {
public:
    explicit Reader(const ValueMap& d) : _d(d) {}
    bool has(const char* key) const { return _d.count(key) != 0; }
    // NaN and infinity (a "<real>inf</real>") read as the fallback: they would poison every particle.
    float num(const char* key, float fallback = 0) const {
        auto it = _d.find(key);
        float v = it == _d.end() ? fallback : it->second.asFloat();
        return std::isfinite(v) ? v : fallback;
    }
    // Whole numbers (types, counts, GL enums); NaN or out-of-range values read as the fallback.
    int whole(const char* key, int fallback = 0) const {
        // The range test is done in double because INT_MAX has no exact float: it would round up
        // to 2147483648, let that value through and make the cast undefined. Fractions are cut
        // toward zero, so 2.9 reads as 2.
        double v = num(key, float(fallback));
        return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : fallback;
    }
    std::string str(const char* key) const {
        auto it = _d.find(key);
        return it == _d.end() ? std::string() : it->second.asString();
    }
    Color4F color(const std::string& prefix) const {
        // Joins prefix and channel into one key, such as startColorRed. A missing channel reads as
        // 0, so a colour without its Alpha key is fully transparent.
        auto c = [&](const char* channel) { return num((prefix + channel).c_str()); };
        return {c("Red"), c("Green"), c("Blue"), c("Alpha")};
    }

private:
    const ValueMap& _d;
};

// GL blend factors: ZERO, ONE, the 0x300 group and the constant-colour group.
uint32_t blendFactor(int v, uint32_t fallback, const std::string& name) {
    // For example 770 (0x302) passes, while 2 lies in none of the ranges and gives the fallback.
    if (v == 0 || v == 1 || (v >= 0x300 && v <= 0x308) || (v >= 0x8001 && v <= 0x8004)) return uint32_t(v);
    log("particles: \"%s\" has blend factor %d, which GL does not know; using %u", name.c_str(), v, fallback);
    return fallback;
}

}  // namespace

bool readParticleConfig(const ValueMap& dict, ParticleConfig& out, const std::string& nameForLog) {
    Reader r(dict);
    if (!r.has("maxParticles")) {
        log("particles: \"%s\" has no maxParticles; not a particle file", nameForLog.c_str());
        return false;
    }
    ParticleConfig c;
    c.configName = r.str("configName");
    // Any type other than 1, including a missing one, means gravity mode.
    c.mode = r.whole("emitterType") == 1 ? ParticleConfig::Mode::RADIUS : ParticleConfig::Mode::GRAVITY;
    int total = r.whole("maxParticles");
    // A negative count becomes 0. The rate below is worked out from this clamped count, not from
    // the number in the file.
    c.totalParticles = std::clamp(total, 0, kMaxParticles);
    if (total > kMaxParticles)
        log("particles: \"%s\" asks for too many particles; using %d", nameForLog.c_str(), kMaxParticles);
    // A missing or non-finite duration means the effect emits until it is stopped.
    c.duration = r.num("duration", ParticleConfig::DURATION_FOREVER);
    c.life = r.num("particleLifespan");
    c.lifeVar = r.num("particleLifespanVariance");
    // Particle Designer files carry no rate: it fills the pool once per lifespan.
    c.emissionRate = r.has("emissionRate") ? r.num("emissionRate")
                     : c.life > 0          ? c.totalParticles / c.life
                                           : float(c.totalParticles);
    c.angle = r.num("angle");
    c.angleVar = r.num("angleVariance");
    c.startColor = r.color("startColor");
    c.startColorVar = r.color("startColorVariance");
    c.endColor = r.color("finishColor");
    c.endColorVar = r.color("finishColorVariance");
    c.startSize = r.num("startParticleSize");
    c.startSizeVar = r.num("startParticleSizeVariance");
    c.endSize = r.num("finishParticleSize");
    c.endSizeVar = r.num("finishParticleSizeVariance");
    c.startSpin = r.num("rotationStart");
    c.startSpinVar = r.num("rotationStartVariance");
    c.endSpin = r.num("rotationEnd");
    c.endSpinVar = r.num("rotationEndVariance");
    c.sourcePosition = {r.num("sourcePositionx"), r.num("sourcePositiony")};
    c.posVar = {r.num("sourcePositionVariancex"), r.num("sourcePositionVariancey")};
    int positionType = r.whole("positionType");
    c.positionType = positionType == 1   ? ParticleConfig::PositionType::RELATIVE
                     : positionType == 2 ? ParticleConfig::PositionType::GROUPED
                                         : ParticleConfig::PositionType::FREE;
    c.blend.src = blendFactor(r.whole("blendFuncSource", int(c.blend.src)), c.blend.src, nameForLog);
    c.blend.dst = blendFactor(r.whole("blendFuncDestination", int(c.blend.dst)), c.blend.dst, nameForLog);

    c.gravity.gravity = {r.num("gravityx"), r.num("gravityy")};
    c.gravity.speed = r.num("speed");
    c.gravity.speedVar = r.num("speedVariance");
    c.gravity.radialAccel = r.num("radialAcceleration");
    c.gravity.radialAccelVar = r.num("radialAccelVariance");
    c.gravity.tangentialAccel = r.num("tangentialAcceleration");
    c.gravity.tangentialAccelVar = r.num("tangentialAccelVariance");

    // Radius particles travel from the maximum to the minimum, hence maxRadius is the start and
    // minRadius the end.
    c.radius.startRadius = r.num("maxRadius");
    c.radius.startRadiusVar = r.num("maxRadiusVariance");
    c.radius.endRadius = r.num("minRadius");
    c.radius.endRadiusVar = r.num("minRadiusVariance");
    c.radius.rotatePerSecond = r.num("rotatePerSecond");
    c.radius.rotatePerSecondVar = r.num("rotatePerSecondVariance");

    c.textureFileName = r.str("textureFileName");
    c.textureImageData = r.str("textureImageData");
    // The caller's config is written only here, so a failed read leaves it as it was.
    out = std::move(c);
    return true;
}

}  // namespace engine
