/*
 * Works out the rectangle of tiles that the coordinate conversions of the frame are based on. Only
 * tile layers widen an infinite map's frame; a finite map keeps its corner at tile (0, 0).
 */
#include "engine/scene/TMXMapFrame.h"

#include <algorithm>

namespace engine {

TMXMapFrame TMXMapFrame::of(const TMXMapInfo& map) {
    TMXMapFrame f;
    f.tileSize = map.tileSize;
    if (!map.infinite) {
        f.columns = map.width;
        f.rows = map.height;
        return f;
    }
    // `any` lets the first layer set the bounds instead of being merged with the initial zeros.
    // Layers covering columns -16 to -1 and 0 to 31 give minColumn -16, maxColumn 32 and so 48
    // columns. With no filled layer the frame stays 0 by 0.
    bool any = false;
    int maxColumn = 0, maxRow = 0;
    for (const TMXLayerInfo& l : map.layers) {
        if (l.width == 0 || l.height == 0) continue;
        f.minColumn = any ? std::min(f.minColumn, l.originX) : l.originX;
        f.minRow = any ? std::min(f.minRow, l.originY) : l.originY;
        maxColumn = any ? std::max(maxColumn, l.originX + l.width) : l.originX + l.width;
        maxRow = any ? std::max(maxRow, l.originY + l.height) : l.originY + l.height;
        any = true;
    }
    f.columns = maxColumn - f.minColumn;
    f.rows = maxRow - f.minRow;
    return f;
}

}  // namespace engine
