#pragma once
// Loads pictures once per name and keeps them as textures on the renderer in
// force. Missing or broken pictures log once and come back as null.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

class TextureCache {
public:
    static TextureCache* getInstance();

    // Reads the file through FileUtils (search paths, asset read hook).
    Texture* addImage(const std::string& name);
    // Adds a picture made at run time (text, generated art) under a key.
    Texture* addImage(const Image& image, const std::string& key);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    // Frees every texture and page (the renderer is about to change).
    void removeAllTextures();
    size_t size() const { return _textures.size(); }

private:
    Texture* upload(const Image& image, const std::string& key);
    std::unordered_map<std::string, RefPtr<Texture>> _textures;
    std::unordered_map<std::string, bool> _failed;
    std::unordered_map<uint32_t, Renderer*> _pageOwners;
};

}  // namespace engine
