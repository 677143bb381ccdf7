/*
 * Assembles a map node from parsed map data. initWithInfo() first takes over the data, then
 * computes the frame, and only then builds object groups and layers, which need both. The groups
 * point into the data and the tile layers share ownership of it. Lookups by name go through the
 * lists in file order and return the first match.
 */
#include "engine/scene/TMXTiledMap.h"

#include <algorithm>
#include <cmath>

#include "engine/io/TMXParser.h"
#include "engine/scene/Sprite.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& filename) {
    std::unique_ptr<TMXMapInfo> info = TMXParser::parseFile(filename);
    return info ? createWithInfo(std::move(info)) : nullptr;
}

TMXTiledMap* TMXTiledMap::createWithInfo(std::unique_ptr<TMXMapInfo> info) {
    if (!info) return nullptr;
    auto* m = new TMXTiledMap();
    return autoreleased(m, m->initWithInfo(std::move(info)));
}

bool TMXTiledMap::initWithInfo(std::unique_ptr<TMXMapInfo> info) {
    // The unique pointer becomes a shared one here, so that a tile layer retained elsewhere can
    // outlive the map node.
    _info = std::move(info);
    _frame = TMXMapFrame::of(*_info);
    setContentSize(_frame.contentSize());
    for (const TMXObjectGroupInfo& g : _info->objectGroups)
        _objectGroups.emplace_back(g, _frame);
    // The number rises for each entry of the draw order, whatever its kind, so tile and image
    // layers interleave as in the file: tiles, image, tiles get 0, 1, 2.
    int z = 0;
    for (const TMXLayerRef& ref : _info->drawOrder) {
        if (ref.kind == TMXLayerRef::Kind::TILES) {
            TMXLayer* layer = TMXLayer::create(_info, _info->layers[ref.index], _frame);
            addChild(layer, z);
            _layers.emplace_back(layer);
        } else if (ref.kind == TMXLayerRef::Kind::IMAGE) {
            addImageLayer(_info->imageLayers[ref.index], z);
        }
        ++z;
    }
    return true;
}

void TMXTiledMap::addImageLayer(const TMXImageLayerInfo& layer, int z) {
    // A missing picture leaves an empty sprite (logged once): the map still stands.
    Sprite* sprite = layer.imageSource.empty() ? Sprite::create() : Sprite::create(layer.imageSource);
    if (!sprite) return;
    sprite->setName(layer.name);
    // Anchored at its top-left corner, because the layer's offset gives that corner in y-down
    // pixels. On a finite map 320 pixels high, an offset of (10, 20) puts it at (10, 300).
    sprite->setAnchorPoint(Vec2(0, 1));
    sprite->setPosition(_frame.toNodeSpace(layer.offset));
    sprite->setVisible(layer.visible);
    sprite->setOpacity(static_cast<uint8_t>(std::clamp(layer.opacity, 0.f, 1.f) * 255 + 0.5f));
    addChild(sprite, z);
}

Value TMXTiledMap::getProperty(const std::string& name) const {
    auto it = _info->properties.find(name);
    return it == _info->properties.end() ? Value() : it->second;
}

const TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (const TMXObjectGroup& g : _objectGroups)
        if (g.getGroupName() == name) return &g;
    return nullptr;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (const RefPtr<TMXLayer>& l : _layers)
        if (l->getLayerName() == name) return l.get();
    return nullptr;
}

// Rounds down rather than towards zero, so a point just left of the map falls in the column before
// the first, not in the first. Nothing is clamped: points off the map give coordinates off the
// map. In a finite map of 10 rows of 32x32 tiles, (70, 300) gives column 2 and, from 20 / 32, row
// 0.
Vec2 TMXTiledMap::tileCoordForPosition(Vec2 position) const {
    const Size& t = _frame.tileSize;
    return Vec2(std::floor(position.x / t.width) + _frame.minColumn,
                std::floor((_frame.rows * t.height - position.y) / t.height) + _frame.minRow);
}

}  // namespace engine
