/*
 * Shares textures by name and frees a renderer page when its last texture dies. addImage finds or
 * decodes a picture, and upload puts it on an atlas page or its own, then records the texture and
 * counts it on its page. The texture's destructor calls releasePage, which counts back down.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() {
    // Pages first, so textures dying with the map find nothing left to free.
    _pages.clear();
    _atlases.clear();
    _textures.clear();
}

Texture::~Texture() {
    if (_holdsPage) TextureCache::getInstance()->releasePage(_page, _cacheGeneration);
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (Texture* t = getTextureForKey(name)) return t;
    // A name that failed is not read again until removeAllTextures forgets it. A failure in
    // upload, such as having no renderer yet, is not recorded, so a later call tries again.
    if (_failed.count(name)) return nullptr;
    std::vector<uint8_t> bytes;
    ReadStatus status = FileUtils::getInstance()->getContents(name, bytes);
    Image image;
    if (status != ReadStatus::OK || !decodeImage(bytes.data(), bytes.size(), image, name)) {
        if (status != ReadStatus::OK) log("texture: cannot read \"%s\" (%s)", name.c_str(), toString(status));
        _failed[name] = true;
        return nullptr;
    }
    return upload(image, name, true);
}

Texture* TextureCache::addImage(const Image& image, const std::string& key, bool packIntoAtlas) {
    // The old texture leaves the map first, so if the upload fails the key stays empty. Sprites
    // holding the old one keep it and its page.
    removeTextureForKey(key);
    return upload(image, key, packIntoAtlas);
}

Texture* TextureCache::upload(const Image& image, const std::string& key, bool pack) {
    Renderer* r = Director::getInstance()->getRenderer();
    if (!r || image.empty()) return nullptr;
    Texture* t =
        pack && AtlasPage::fits(image) ? uploadPacked(*r, image, key) : uploadOwnPage(*r, image, key);
    _textures[key] = t;
    t->_holdsPage = true;
    t->_cacheGeneration = _generation;
    // The first texture on a page creates the entry; three pictures packed on one atlas page bring
    // the count to 3.
    PageUse& use = _pages[t->getPage()];
    use.owner = r;
    ++use.textures;
    return t;
}

Texture* TextureCache::uploadOwnPage(Renderer& r, const Image& image, const std::string& key) {
    uint32_t page = r.createPage(image.width, image.height, image.rgba.data());
    return Texture::create(page, image.width, image.height, 0, 0, 1, 1, true, key);
}

Texture* TextureCache::uploadPacked(Renderer& r, const Image& image, const std::string& key) {
    AtlasSlot slot;
    Atlas* atlas = nullptr;
    for (Atlas& a : _atlases) {
        // A page is usable only with the renderer that made it. The first one with room wins, and
        // reserve fills in the slot.
        if (a.owner == &r && a.packer->reserve(image.width, image.height, slot)) {
            atlas = &a;
            break;
        }
    }
    if (!atlas) {
        Atlas fresh{&r, r.createPage(AtlasPage::kSize, AtlasPage::kSize, nullptr),
                    std::make_unique<AtlasPage>()};
        // Room is certain here: upload packs sides of at most 1024, which is 1028 with borders, on
        // an empty 2048 page.
        fresh.packer->reserve(image.width, image.height, slot);
        _atlases.push_back(std::move(fresh));
        atlas = &_atlases.back();
    }
    const int b = AtlasPage::kBorder;
    Image bordered = withExtrudedBorder(image, b);
    r.updatePage(atlas->page, slot.x - b, slot.y - b, bordered.width, bordered.height, bordered.rgba.data());
    const float size = AtlasPage::kSize;
    // The coordinates leave the border out: a picture 100 wide at x 2 runs from 2/2048 to
    // 102/2048.
    return Texture::create(atlas->page, image.width, image.height, slot.x / size, slot.y / size,
                           (slot.x + image.width) / size, (slot.y + image.height) / size, true, key);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::releasePage(uint32_t page, unsigned generation) {
    if (generation != _generation) return;  // its page went with the clear
    auto use = _pages.find(page);
    if (use == _pages.end() || --use->second.textures > 0) return;
    use->second.owner->deletePage(page);
    _pages.erase(use);
    // An emptied atlas page is not reused: its packer cannot give space back.
    std::erase_if(_atlases, [page](const Atlas& a) { return a.page == page; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) return;
    // If this was the last reference, the texture's destructor runs releasePage during the erase.
    // That changes _pages and _atlases but not the map being erased from.
    _textures.erase(it);
}

void TextureCache::removeAllTextures() {
    // The order matters. Textures that die in the clear below still carry the current generation,
    // and releasePage stops only because _pages is already empty. Those held elsewhere die after
    // the generation has moved on and are turned away by that check, even if their page number is
    // in use again.
    for (auto& [page, use] : _pages)
        use.owner->deletePage(page);
    _pages.clear();
    _atlases.clear();
    _textures.clear();
    _failed.clear();
    ++_generation;
}

}  // namespace engine
