#include "engine/scene/ParticleTexture.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Inflate.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TiffReader.h"

namespace engine {

namespace {

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The first name that exists: beside the effect, the name itself (search paths), then
// its last part beside the effect (editors may store the path on the artist's machine).
std::string findPictureFile(const std::string& picture, const std::string& effectFile) {
    if (picture.empty()) return {};
    FileUtils* fu = FileUtils::getInstance();
    const std::string dir = directoryOf(effectFile);
    if (picture[0] != '/' && fu->isFileExist(dir + picture)) return dir + picture;
    if (fu->isFileExist(picture)) return picture;
    size_t slash = picture.find_last_of('/');
    if (slash != std::string::npos && fu->isFileExist(dir + picture.substr(slash + 1)))
        return dir + picture.substr(slash + 1);
    return {};
}

}  // namespace

bool decodeEmbeddedPicture(const std::string& base64, Image& out, const std::string& nameForLog) {
    std::vector<uint8_t> bytes;
    if (!base64Decode(base64, bytes)) {
        log("particles: embedded picture of \"%s\" is not base64", nameForLog.c_str());
        return false;
    }
    if (isGzip(bytes.data(), bytes.size())) {
        std::vector<uint8_t> plain;
        if (!inflateBytes(bytes.data(), bytes.size(), plain)) {
            log("particles: embedded picture of \"%s\" is broken gzip", nameForLog.c_str());
            return false;
        }
        bytes.swap(plain);
    }
    if (isTiff(bytes.data(), bytes.size())) return decodeTiff(bytes.data(), bytes.size(), out, nameForLog);
    return decodeImage(bytes.data(), bytes.size(), out, nameForLog);
}

Texture* loadParticleTexture(const ParticleConfig& config, const std::string& effectFile) {
    TextureCache* cache = TextureCache::getInstance();
    std::string file = findPictureFile(config.textureFileName, effectFile);
    if (!file.empty()) {
        if (Texture* t = cache->addImage(file)) return t;
    }
    if (config.textureImageData.empty()) {
        log("particles: \"%s\": picture \"%s\" not found and none embedded", effectFile.c_str(),
            config.textureFileName.c_str());
        return nullptr;
    }
    // Keyed by the effect: two effects may embed different pictures under one file name.
    std::string key = effectFile + "#" + config.textureFileName;
    if (Texture* t = cache->getTextureForKey(key)) return t;
    // Effects are made again and again (one per removed piece): report a broken picture once.
    static std::set<std::string> broken;
    if (broken.count(key)) return nullptr;
    Image image;
    if (!decodeEmbeddedPicture(config.textureImageData, image, effectFile)) {
        broken.insert(key);
        return nullptr;
    }
    return cache->addImage(image, key);
}

}  // namespace engine
