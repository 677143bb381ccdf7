#include "engine/render/TextureCache.h"

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (Texture* t = getTextureForKey(name)) return t;
    if (_failed.count(name)) return nullptr;
    std::vector<uint8_t> bytes;
    ReadStatus status = FileUtils::getInstance()->getContents(name, bytes);
    Image image;
    if (status != ReadStatus::OK || !decodeImage(bytes.data(), bytes.size(), image, name)) {
        if (status != ReadStatus::OK) log("texture: cannot read \"%s\" (%s)", name.c_str(), toString(status));
        _failed[name] = true;
        return nullptr;
    }
    return upload(image, name);
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    removeTextureForKey(key);
    return upload(image, key);
}

Texture* TextureCache::upload(const Image& image, const std::string& key) {
    Renderer* r = Director::getInstance()->getRenderer();
    if (!r || image.empty()) return nullptr;
    uint32_t page = r->createPage(image.width, image.height, image.rgba.data());
    _pageOwners[page] = r;
    Texture* t = Texture::create(page, image.width, image.height, 0, 0, 1, 1, true, key);
    _textures[key] = t;
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) return;
    uint32_t page = it->second->getPage();
    auto owner = _pageOwners.find(page);
    if (owner != _pageOwners.end()) {
        owner->second->deletePage(page);
        _pageOwners.erase(owner);
    }
    _textures.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& [page, renderer] : _pageOwners)
        renderer->deletePage(page);
    _pageOwners.clear();
    _textures.clear();
    _failed.clear();
}

}  // namespace engine
