/*
 * Turns a layer's cell grid into a flat list of textured quads when the layer is created, so that
 * drawing only walks the list. initWithLayer() visits the cells in render order, and addTile()
 * resolves a gid to its tileset, picture, texture coordinates and place, or drops the tile. The
 * layer's data is used in place inside the shared map, and _textures holds the references that
 * keep the quads' bare texture pointers valid.
 */
#include "engine/scene/TMXLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

// A keyed picture is cached under its path plus the colour: (255, 0, 255) adds "#keyff00ff". The
// same file can thus exist plain and with several keys without one replacing another, and a second
// request returns before the file is read again.
Texture* tilesetTexture(const std::string& source, const std::optional<Color3B>& transparentColor) {
    if (source.empty()) return nullptr;
    TextureCache* cache = TextureCache::getInstance();
    if (!transparentColor) return cache->addImage(source);
    const Color3B& key = *transparentColor;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "#key%02x%02x%02x", key.r, key.g, key.b);
    std::string name = source + suffix;
    if (Texture* t = cache->getTextureForKey(name)) return t;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(source);
    Image image;
    if (bytes.empty() || !decodeImage(bytes.data(), bytes.size(), image, source)) {
        if (bytes.empty()) log("tmx: cannot read tileset picture \"%s\"", source.c_str());
        return nullptr;
    }
    // Pixels are premultiplied, so the key only matches where alpha is full.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        uint8_t* p = &image.rgba[i];
        // The colour goes to 0 along with the alpha, because in premultiplied form leftover colour
        // would still be added to what lies behind.
        if (p[3] == 255 && p[0] == key.r && p[1] == key.g && p[2] == key.b) p[0] = p[1] = p[2] = p[3] = 0;
    }
    return cache->addImage(image, name);
}

TMXLayer* TMXLayer::create(std::shared_ptr<const TMXMapInfo> map, const TMXLayerInfo& layer,
                           const TMXMapFrame& frame) {
    auto* l = new TMXLayer();
    return autoreleased(l, l->initWithLayer(std::move(map), layer, frame));
}

bool TMXLayer::initWithLayer(std::shared_ptr<const TMXMapInfo> map, const TMXLayerInfo& layer,
                             const TMXMapFrame& frame) {
    _map = std::move(map);
    _layer = &layer;
    setName(layer.name);
    setContentSize(frame.contentSize());
    setVisible(layer.visible);
    // Clamped before the cast, as a float outside the range of uint8_t has no defined conversion.
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    setOpacity(static_cast<uint8_t>(std::clamp(layer.opacity, 0.f, 1.f) * 255 + 0.5f));
    // Tiled's render order decides which neighbour overlaps which.
    bool up = _map->renderOrder == "right-up" || _map->renderOrder == "left-up";
    // Any other value, "right-down" included, runs left to right and top to bottom. With `left`
    // and a width of 3, j = 0, 1, 2 visits columns 2, 1, 0.
    bool left = _map->renderOrder == "left-down" || _map->renderOrder == "left-up";
    for (int i = 0; i < layer.height; ++i) {
        int r = up ? layer.height - 1 - i : i;
        for (int j = 0; j < layer.width; ++j) {
            int c = left ? layer.width - 1 - j : j;
            // Cells are stored row by row from the layer's own corner, while addTile() wants map
            // coordinates, hence the origin added below. The flip flags stay in `raw`; only the
            // gid part decides whether the cell is empty.
            uint32_t raw = layer.cells[static_cast<size_t>(r) * layer.width + c];
            if (tmx::gidOf(raw)) addTile(raw, layer.originX + c, layer.originY + r, frame);
        }
    }
    // Tiles that keep inside their cells never overlap, so their order is free:
    // grouping them by picture page makes one draw call a page.
    if (!_overlapping)
        std::stable_sort(_tiles.begin(), _tiles.end(), [](const TileQuad& a, const TileQuad& b) {
            return a.texture->getPage() < b.texture->getPage();
        });
    return true;
}

// Stores each distinct texture once, however many tiles use it. Null is passed on without being
// stored.
const Texture* TMXLayer::textureFor(const TMXTilesetInfo& ts, const std::string& source) {
    Texture* t = tilesetTexture(source, ts.transparentColor);
    if (t && std::none_of(_textures.begin(), _textures.end(),
                          [t](const RefPtr<Texture>& k) { return k.get() == t; }))
        _textures.emplace_back(t);
    return t;
}

// Appends at most one quad. A gid without a tileset, a missing picture or a tile outside its sheet
// returns early and leaves the cell blank, so _tiles can be shorter than the number of filled
// cells.
void TMXLayer::addTile(uint32_t raw, int column, int row, const TMXMapFrame& frame) {
    uint32_t gid = tmx::gidOf(raw);
    const TMXTilesetInfo* ts = _map->tilesetForGid(gid);
    if (!ts) return;
    // Ids count from 0 within the tileset: gid 105 with firstGid 101 is tile 4.
    int id = static_cast<int>(gid - ts->firstGid);
    const TMXTileInfo* own = ts->tile(id);
    // A tile with a picture of its own uses all of it; the others are cut from the tileset's
    // sheet.
    bool ownPicture = own && !own->imageSource.empty();
    const Texture* tex = textureFor(*ts, ownPicture ? own->imageSource : ts->imageSource);
    if (!tex) return;
    auto texW = static_cast<float>(tex->getPixelsWide()), texH = static_cast<float>(tex->getPixelsHigh());
    // The tile's rectangle on its picture, in pixels from the top-left.
    Rect src(0, 0, texW, texH);
    if (!ownPicture) {
        // The column check also guards the division and remainder below.
        if (ts->columns <= 0 || id >= ts->tileCount) return;
        // With margin 1, spacing 2, 32x32 tiles and 8 columns, tile 10 is in column 2, row 1, so
        // its corner is at (1 + 2 * 34, 1 + 1 * 34) = (69, 35).
        src = Rect(ts->margin + (id % ts->columns) * (ts->tileSize.width + ts->spacing),
                   ts->margin + (id / ts->columns) * (ts->tileSize.height + ts->spacing), ts->tileSize.width,
                   ts->tileSize.height);
        // A rectangle reaching past the picture would sample whatever lies next to it on the page.
        if (src.getMaxX() > texW || src.getMaxY() > texH) return;
    }
    // Maps picture pixels into the part of the page the picture occupies: with u0 0.25, u1 0.75
    // and a width of 128, x = 64 gives 0.25 + 0.5 * 64 / 128 = 0.5.
    auto pageU = [&](float x) { return tex->u0() + (tex->u1() - tex->u0()) * x / texW; };
    auto pageV = [&](float y) { return tex->v0() + (tex->v1() - tex->v0()) * y / texH; };
    TileQuad q{tex,
               {},
               src.size,
               pageU(src.getMinX()),
               pageV(src.getMinY()),
               pageU(src.getMaxX()),
               pageV(src.getMaxY())};

    // Pictures stand on the cell's lower-left corner; offsets count y down.
    Vec2 at = frame.cellOrigin(column, row) +
              Vec2(ts->tileOffset.x + _layer->offset.x, -(ts->tileOffset.y + _layer->offset.y));
    q.local = AffineTransform{1, 0, 0, 1, at.x, at.y};
    bool flipH = raw & tmx::FLIPPED_HORIZONTALLY, flipV = raw & tmx::FLIPPED_VERTICALLY;
    // The matrix keeps the turned picture on the same lower-left corner. For a 32x16 picture, (0,
    // 0) goes to (16, 32) and (32, 16) goes to (0, 0), so it fills a box 16 wide and 32 high.
    if (raw & tmx::FLIPPED_DIAGONALLY) {
        // Tiled transposes first, then flips. A transpose turns a flip across into
        // one along, so the picture is flipped the other way round before it.
        q.local = q.local * AffineTransform{0, -1, -1, 0, src.size.height, src.size.width};
        std::swap(flipH, flipV);
    }
    // Swapping texture coordinates mirrors the picture without moving the quad, so `local` needs
    // no correction.
    if (flipH) std::swap(q.u0, q.u1);
    if (flipV) std::swap(q.v0, q.v1);
    // One such tile turns off the grouping by page for the whole layer, which then keeps its
    // render order. The layer's own offset does not count, since it moves all tiles alike.
    if (src.size.width > frame.tileSize.width || src.size.height > frame.tileSize.height ||
        ts->tileOffset != Vec2())
        _overlapping = true;
    _tiles.push_back(q);
}

Value TMXLayer::getProperty(const std::string& name) const {
    auto it = _layer->properties.find(name);
    return it == _layer->properties.end() ? Value() : it->second;
}

uint32_t TMXLayer::getTileGIDAt(int column, int row, uint32_t* flags) const {
    uint32_t raw = _layer->rawGidAt(column, row);
    if (flags) *flags = tmx::flagsOf(raw);
    return tmx::gidOf(raw);
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                    const Color3B& color) {
    if (opacity == 0) return;
    Color4B c = premultipliedColor(color, opacity);
    for (const TileQuad& t : _tiles)
        renderer.drawTexturedRect(t.texture, BlendFunc::premultiplied(), transform * t.local, t.size, c, t.u0,
                                  t.v0, t.u1, t.v1);
}

}  // namespace engine
