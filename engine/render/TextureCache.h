#pragma once
// Loads pictures once per name and keeps them as textures on the renderer in
// force. Missing or broken pictures log once and come back as null. Picture
// files up to half a page on each side are packed into shared atlas pages.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class Renderer;

class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();

    // Reads the file through FileUtils (search paths, asset read hook).
    Texture* addImage(const std::string& name);
    // Adds a picture made at run time (text, generated art) under a key. Such
    // pictures change often, so by default they get a page of their own that
    // goes away with them; `packIntoAtlas` shares a page like picture files.
    Texture* addImage(const Image& image, const std::string& key, bool packIntoAtlas = false);
    Texture* getTextureForKey(const std::string& key) const;
    // Forgets the key; the page goes once no sprite holds the texture either.
    void removeTextureForKey(const std::string& key);
    // Frees every texture and page (the renderer is about to change).
    void removeAllTextures();
    size_t size() const { return _textures.size(); }
    // Atlas pages in use.
    size_t atlasPageCount() const { return _atlases.size(); }
    // Changes with every removeAllTextures, so caches holding textures know to let go.
    unsigned generation() const { return _generation; }

private:
    struct PageUse {
        Renderer* owner = nullptr;
        int textures = 0;
    };
    struct Atlas {
        Renderer* owner = nullptr;
        uint32_t page = 0;
        std::unique_ptr<AtlasPage> packer;
    };
    Texture* upload(const Image& image, const std::string& key, bool pack);
    Texture* uploadOwnPage(Renderer& r, const Image& image, const std::string& key);
    Texture* uploadPacked(Renderer& r, const Image& image, const std::string& key);
    friend class Texture;
    void releasePage(uint32_t page, unsigned generation);

    std::unordered_map<std::string, RefPtr<Texture>> _textures;
    std::unordered_map<std::string, bool> _failed;
    std::unordered_map<uint32_t, PageUse> _pages;
    std::vector<Atlas> _atlases;
    unsigned _generation = 0;  // bumped by every removeAllTextures
};

}  // namespace engine
