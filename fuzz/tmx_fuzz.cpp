// libFuzzer target: any bytes as a Tiled map. A NUL byte splits the input: what
// follows it is served as every external tileset the map names, so .tsx
// reading is fuzzed too. Nothing may crash, leak or hang; the map-space
// conversions the map node does run over whatever parses.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/TMXParser.h"
#include "engine/scene/TMXMapFrame.h"
#include "engine/scene/TMXObjectGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    const auto* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    size_t mapSize = split ? static_cast<size_t>(split - data) : size;
    std::vector<uint8_t> tileset(split ? split + 1 : data + size, data + size);
    auto readTileset = [&](const std::string&, std::vector<uint8_t>& out) {
        out = tileset;
        return !tileset.empty();
    };
    auto map = engine::TMXParser::parseBytes(data, mapSize, "fuzz/map.tmx", readTileset);
    if (!map) return 0;
    engine::TMXMapFrame frame = engine::TMXMapFrame::of(*map);
    for (const engine::TMXObjectGroupInfo& group : map->objectGroups)
        engine::TMXObjectGroup(group, frame);
    for (const engine::TMXLayerInfo& layer : map->layers)
        for (uint32_t raw : layer.cells)
            map->tilesetForGid(engine::tmx::gidOf(raw));
    return 0;
}
