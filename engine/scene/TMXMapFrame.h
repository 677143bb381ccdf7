#pragma once
// Where a map's tiles and objects stand in the map node's own space: origin
// at the lower-left corner of the map, y up, one unit per Tiled pixel.
#include "engine/base/Types.h"
#include "engine/io/TMXMapInfo.h"

namespace engine {

struct TMXMapFrame {
    Size tileSize;
    // The tiles covered, in Tiled's tile coordinates (row 0 at the top).
    // Finite maps cover their size; infinite ones the union of their layers.
    int minColumn = 0, minRow = 0;
    int columns = 0, rows = 0;

    static TMXMapFrame of(const TMXMapInfo& map);

    Size contentSize() const { return Size(columns * tileSize.width, rows * tileSize.height); }
    // A point in Tiled's pixel space (y down, origin at tile (0, 0)'s top-left).
    Vec2 toNodeSpace(Vec2 tiledPixel) const {
        return Vec2(tiledPixel.x - minColumn * tileSize.width,
                    (minRow + rows) * tileSize.height - tiledPixel.y);
    }
    // Lower-left corner of a tile's cell.
    Vec2 cellOrigin(int column, int row) const {
        return toNodeSpace(Vec2(column * tileSize.width, (row + 1) * tileSize.height));
    }
};

}  // namespace engine
