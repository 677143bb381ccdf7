/*
 * Looks up layers, groups, tiles and tilesets in a map's data by name, id, cell or gid. The
 * pointers returned lead into the map's own containers, so changing or destroying those can leave
 * them dangling. A miss gives null, or 0 for a cell.
 */
#include "engine/io/TMXMapInfo.h"

namespace engine {

namespace {
template <typename T>
const T* firstNamed(const std::vector<T>& items, const std::string& name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}
}  // namespace

const TMXTileInfo* TMXTilesetInfo::tile(int localId) const {
    auto it = tiles.find(localId);
    return it == tiles.end() ? nullptr : &it->second;
}

uint32_t TMXLayerInfo::rawGidAt(int column, int row) const {
    // With originX at -16, column -14 becomes c = 2.
    int c = column - originX, r = row - originY;
    if (c < 0 || r < 0 || c >= width || r >= height) return 0;
    return cells[static_cast<size_t>(r) * width + c];
}

const TMXLayerInfo* TMXMapInfo::layer(const std::string& name) const {
    return firstNamed(layers, name);
}

const TMXObjectGroupInfo* TMXMapInfo::objectGroup(const std::string& name) const {
    return firstNamed(objectGroups, name);
}

const TMXGroupInfo* TMXMapInfo::group(const std::string& name) const {
    return firstNamed(groups, name);
}

const TMXTilesetInfo* TMXMapInfo::tilesetForGid(uint32_t gid) const {
    const TMXTilesetInfo* best = nullptr;
    if (gid == 0) return nullptr;
    // Tilesets may come in any order: with first gids 101 and 1, gid 150 picks 101 and gid 50
    // picks 1.
    for (const TMXTilesetInfo& ts : tilesets)
        if (ts.firstGid <= gid && (!best || ts.firstGid > best->firstGid)) best = &ts;
    return best;
}

}  // namespace engine
