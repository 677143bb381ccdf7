#pragma once
// A particle effect node: emits, moves and draws particles as its file
// (ParticleConfig) says. Randomness comes from the engine's RandomEngine, so
// seeded runs replay exactly. All particles share one texture and blend, so a
// system draws in one batch.
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleConfig.h"

namespace engine {

class ParticleSystem : public Node {
public:
    using Mode = ParticleConfig::Mode;
    using PositionType = ParticleConfig::PositionType;
    static constexpr float DURATION_FOREVER = ParticleConfig::DURATION_FOREVER;

    // From a ".plist" effect file; null (with a log line) when it cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    // From a config made in code; `texture` may be null (nothing is drawn).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture);

    // Emission ------------------------------------------------------------
    // Stops emitting; live particles play out.
    void stopSystem();
    // Clears all particles and starts emitting afresh.
    void resetSystem();
    bool isActive() const { return _active; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    // Removes itself from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { _autoRemoveOnFinish = on; }

    // Settings (initially from the file) ----------------------------------
    const ParticleConfig& getConfig() const { return _config; }
    const std::string& getFileName() const { return _fileName; }
    Mode getEmitterMode() const { return _config.mode; }
    // Seconds of emission; DURATION_FOREVER (-1) emits until stopped.
    float getDuration() const { return _config.duration; }
    void setDuration(float seconds) { _config.duration = seconds; }
    // Seconds a particle lives: life plus or minus lifeVar.
    float getLife() const { return _config.life; }
    float getLifeVar() const { return _config.lifeVar; }
    int getTotalParticles() const { return _config.totalParticles; }
    void setTotalParticles(int n) { _config.totalParticles = n < 0 ? 0 : n; }
    // Where particles are born, in the node's space, and their spread.
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& p) { _sourcePosition = p; }
    // The blend the file names; drawing accounts for premultiplied textures.
    const BlendFunc& getBlendFunc() const { return _config.blend; }
    Texture* getTexture() const { return _texture.get(); }
    void setTexture(Texture* texture) { _texture = texture; }

    // Node ------------------------------------------------------------------
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    ParticleSystem() = default;
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, Texture* texture);

private:
    struct Particle {
        Vec2 pos;         // from the source position, in the node's space
        Vec2 birthPlace;  // emitter position at birth (world or parent space, by position type)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void emit(Particle& p);
    void step(Particle& p, float dt) const;
    // The emitter's position in the space FREE or RELATIVE particles keep.
    Vec2 emitterPlace() const;

    ParticleConfig _config;
    std::string _fileName;
    RefPtr<Texture> _texture;
    std::vector<Particle> _particles;
    Vec2 _sourcePosition;
    float _elapsed = 0;
    float _emitCounter = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
};

}  // namespace engine
