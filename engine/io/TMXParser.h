#pragma once
// Reads Tiled maps (.tmx) with their tilesets (embedded or .tsx). Orthogonal
// maps only; tile data in XML, CSV or base64 (plain, zlib, gzip, zstd), whole
// or in chunks (infinite maps). Any fault gives null and one log line naming
// the file and the fault. Properties of type "file" are kept as text and
// never opened.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/TMXMapInfo.h"

namespace engine {

class TMXParser {
public:
    // Fetches a file the map names (external tilesets): true with its bytes.
    using FileReader = std::function<bool(const std::string& path, std::vector<uint8_t>& out)>;

    // Reads the map and its tilesets through FileUtils (search paths, the
    // asset read hook; names beginning with "/" straight from disk).
    static std::unique_ptr<TMXMapInfo> parseFile(const std::string& filename);
    // A map held in memory. `filename` names it in log lines and is what
    // relative tileset and picture paths are resolved against.
    static std::unique_ptr<TMXMapInfo> parseBytes(const uint8_t* data, size_t length,
                                                  const std::string& filename, const FileReader& readFile);
    // The reader parseFile uses.
    static bool readThroughFileUtils(const std::string& path, std::vector<uint8_t>& out);
};

}  // namespace engine
