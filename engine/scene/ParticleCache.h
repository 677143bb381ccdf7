#pragma once
// Particle files are read, deciphered and parsed once per process: a game
// makes the same effect for every removed piece. Entries are keyed by file
// name and go when the texture cache is cleared (their pictures go with it).
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/ParticleConfig.h"

namespace engine {

class ParticleCache {
public:
    struct Effect {
        // The embedded picture's text is dropped once the picture is made.
        ParticleConfig config;
        RefPtr<Texture> texture;  // null: the effect runs but draws nothing
    };

    static ParticleCache& getInstance();

    // The effect of a file; null when it cannot be read or is no particle file
    // (logged once, until the cache is cleared).
    const Effect* effect(const std::string& plistFile);
    void clear();

private:
    std::optional<Effect> read(const std::string& plistFile) const;

    std::unordered_map<std::string, std::optional<Effect>> _effects;
    unsigned _textureGeneration = 0;
    unsigned _fileGeneration = 0;
};

}  // namespace engine
