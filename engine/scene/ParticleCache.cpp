/*
 * Keeps one result per effect file name, so repeated requests share a config and a texture. A
 * lookup first compares the current texture and file generations with the stored ones and empties
 * the map if either has moved. Only then does it search, and on a miss it reads the file and
 * stores what came back. A failed read is stored too, as an empty entry, so the same bad file is
 * not parsed again at each request.
 */
#include "engine/scene/ParticleCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleTexture.h"

namespace engine {

ParticleCache& ParticleCache::getInstance() {
    static ParticleCache instance;
    return instance;
}

const ParticleCache::Effect* ParticleCache::effect(const std::string& plistFile) {
    // Valid while neither the pictures nor what a name reads (stores, hook, search paths) change.
    unsigned textures = TextureCache::getInstance()->generation();
    unsigned files = FileUtils::getInstance()->generation();
    if (textures != _textureGeneration || files != _fileGeneration) {
        clear();
        _textureGeneration = textures;
        _fileGeneration = files;
    }
    auto it = _effects.find(plistFile);
    if (it == _effects.end()) it = _effects.emplace(plistFile, read(plistFile)).first;
    // The map does not move its entries as it grows, so this pointer holds until the next clear,
    // which a later lookup may trigger.
    return it->second ? &*it->second : nullptr;
}

void ParticleCache::clear() {
    _effects.clear();
}

std::optional<ParticleCache::Effect> ParticleCache::read(const std::string& plistFile) const {
    Value root = readPlistFile(plistFile);
    if (root.isNull()) return std::nullopt;
    if (root.getType() != Value::Type::MAP) {
        log("particles: \"%s\" is a plist but not a dictionary", plistFile.c_str());
        return std::nullopt;
    }
    Effect effect;
    if (!readParticleConfig(root.asValueMap(), effect.config, plistFile)) return std::nullopt;
    effect.texture = loadParticleTexture(effect.config, plistFile);
    // Must come after the texture load, which may need this text to decode the picture.
    effect.config.textureImageData.clear();
    return effect;
}

}  // namespace engine
