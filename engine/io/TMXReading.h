#pragma once
// Internal to the TMX parser: the element readers its source files share.
#include <tinyxml2.h>

#include <string>

#include "engine/io/TMXMapInfo.h"
#include "engine/io/TMXParser.h"

namespace engine::tmxread {

using tinyxml2::XMLElement;

// Limits that keep a hostile file from exhausting memory or the stack.
constexpr size_t kMaxCellsPerMap = size_t(1) << 24;
constexpr int kMaxGroupDepth = 32;

struct Context {
    std::string filename;
    TMXParser::FileReader readFile;
    size_t cellsLeft = kMaxCellsPerMap;
    std::string error;  // the first fault, the one worth reporting

    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    // Puts where it happened in front of the fault, on the way out.
    bool within(const std::string& where) {
        error = where + ": " + error;
        return false;
    }
};

std::string stringAttr(const XMLElement* e, const char* name, const char* fallback = "");
int intAttr(const XMLElement* e, const char* name, int fallback = 0);
float floatAttr(const XMLElement* e, const char* name, float fallback = 0);
bool boolAttr(const XMLElement* e, const char* name, bool fallback);
// Tiled colours: "#rrggbb" or "#aarrggbb", the "#" optional.
std::optional<Color4B> parseColor(const std::string& text);
// `reference` as named inside `baseFile`, as a path FileUtils can read.
std::string resolvePath(const std::string& baseFile, const std::string& reference);

// The <properties> child of `owner`, typed as Tiled declares them.
ValueMap readProperties(const XMLElement* owner);
// The <object>s of an object group or a tile's collision shapes.
bool readObjects(const XMLElement* group, std::vector<TMXObjectInfo>& out, Context& ctx);
// A <tileset> element, embedded in `baseFile` or the root of a .tsx.
bool readTileset(const XMLElement* e, const std::string& baseFile, TMXTilesetInfo& out, Context& ctx);
// The <data> element of a tile layer, plain or in chunks, into `layer`.
bool readLayerData(const XMLElement* data, TMXLayerInfo& layer, Context& ctx);

}  // namespace engine::tmxread
