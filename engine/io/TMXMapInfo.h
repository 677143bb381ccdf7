#pragma once
// What a Tiled map file holds, as read: Tiled's own units and axes (pixels,
// y down, origin at the map's top-left). The map node converts to ours.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Value.h"

namespace engine {

// Global tile ids carry Tiled's flip flags in their top bits.
namespace tmx {
constexpr uint32_t FLIPPED_HORIZONTALLY = 0x80000000u;
constexpr uint32_t FLIPPED_VERTICALLY = 0x40000000u;
constexpr uint32_t FLIPPED_DIAGONALLY = 0x20000000u;
constexpr uint32_t ROTATED_HEXAGONAL_120 = 0x10000000u;
constexpr uint32_t FLAG_BITS = 0xF0000000u;
inline uint32_t gidOf(uint32_t raw) {
    return raw & ~FLAG_BITS;
}
inline uint32_t flagsOf(uint32_t raw) {
    return raw & FLAG_BITS;
}
}  // namespace tmx

enum class TMXObjectShape { RECTANGLE, ELLIPSE, POINT, POLYGON, POLYLINE, TILE, TEXT };

struct TMXObjectInfo {
    int id = 0;
    std::string name;
    // `type` before Tiled 1.9, `class` since; either lands here.
    std::string type;
    float x = 0, y = 0, width = 0, height = 0;
    // False when the file gives x or y as "nan" or "inf" (read as 0): the object lies nowhere.
    bool finitePosition = true;
    float rotation = 0;  // degrees, clockwise
    uint32_t gid = 0;    // tile objects; flip flags stripped into `flipFlags`
    uint32_t flipFlags = 0;
    bool visible = true;
    TMXObjectShape shape = TMXObjectShape::RECTANGLE;
    // Polygon and polyline points, relative to (x, y).
    std::vector<Vec2> points;
    std::string text;
    ValueMap properties;
};

struct TMXObjectGroupInfo {
    int id = 0;
    std::string name;
    std::string className;
    Vec2 offset;
    float opacity = 1;
    bool visible = true;
    // Group layers above it, outermost first, joined by "/" ("" at the top level).
    std::string groupPath;
    ValueMap properties;
    std::vector<TMXObjectInfo> objects;
};

struct TMXAnimationFrame {
    int tileId = 0;
    int durationMs = 0;
};

struct TMXTileInfo {
    int id = 0;
    std::string type;
    // Image-collection tilesets give every tile its own picture.
    std::string imageSource;
    Size imageSize;
    ValueMap properties;
    std::vector<TMXAnimationFrame> animation;
    std::vector<TMXObjectInfo> collision;
};

struct TMXTilesetInfo {
    uint32_t firstGid = 1;
    std::string name;
    std::string className;
    // The .tsx it came from, resolved; empty when embedded in the map.
    std::string sourceFile;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;  // 0 for image collections
    Vec2 tileOffset;
    // Resolved relative to the file that names it.
    std::string imageSource;
    Size imageSize;
    std::optional<Color3B> transparentColor;
    ValueMap properties;
    std::map<int, TMXTileInfo> tiles;

    // Per-tile data, null for tiles without any.
    const TMXTileInfo* tile(int localId) const;
};

struct TMXLayerInfo {
    int id = 0;
    std::string name;
    std::string className;
    // Cells covered, in tiles. Infinite maps start where their first chunk does.
    int originX = 0, originY = 0;
    int width = 0, height = 0;
    // Raw gids with flip flags, row-major from the top row; 0 = empty.
    std::vector<uint32_t> cells;
    float opacity = 1;
    bool visible = true;
    Vec2 offset;
    std::string groupPath;
    ValueMap properties;

    // Raw gid of the cell at map tile coordinates, 0 outside the layer.
    uint32_t rawGidAt(int column, int row) const;
};

struct TMXImageLayerInfo {
    int id = 0;
    std::string name;
    std::string className;
    std::string imageSource;
    Vec2 offset;
    float opacity = 1;
    bool visible = true;
    std::string groupPath;
    ValueMap properties;
};

struct TMXGroupInfo {
    int id = 0;
    std::string name;
    std::string className;
    std::string groupPath;  // of its parent
    Vec2 offset;
    float opacity = 1;
    bool visible = true;
    ValueMap properties;
};

// Draw order of everything in the map, one entry per layer of any kind.
struct TMXLayerRef {
    enum class Kind { TILES, OBJECTS, IMAGE };
    Kind kind;
    size_t index;  // into layers, objectGroups or imageLayers
};

struct TMXMapInfo {
    std::string filename;
    std::string version;
    std::string tiledVersion;
    std::string className;
    std::string orientation;
    std::string renderOrder = "right-down";
    int width = 0, height = 0;  // tiles
    Size tileSize;
    bool infinite = false;
    int nextLayerId = 0;
    int nextObjectId = 0;
    std::optional<Color4B> backgroundColor;
    ValueMap properties;
    std::vector<TMXTilesetInfo> tilesets;
    // Group layers are flattened: members carry their group's path, and their
    // offset, opacity and visibility already include the group's.
    std::vector<TMXLayerInfo> layers;
    std::vector<TMXObjectGroupInfo> objectGroups;
    std::vector<TMXImageLayerInfo> imageLayers;
    std::vector<TMXGroupInfo> groups;
    std::vector<TMXLayerRef> drawOrder;

    // Null when there is none of that name (the first one when names repeat).
    const TMXLayerInfo* layer(const std::string& name) const;
    const TMXObjectGroupInfo* objectGroup(const std::string& name) const;
    const TMXGroupInfo* group(const std::string& name) const;
    // The tileset a gid (flags stripped) belongs to: the one with the highest
    // first gid not above it. Null for 0 or a gid below every tileset.
    const TMXTilesetInfo* tilesetForGid(uint32_t gid) const;
};

}  // namespace engine
