// Tiled reads every test map itself and writes what it read (JSON for objects and
// properties, CSV for tile layers); our loader must have read the same.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TestPaths.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TMXParser.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testing_support::fixturePath;
using testing_support::thirdPartyPath;

namespace {

// True when the shell finds the program; the parameterised test skips itself otherwise.
bool haveTiled() {
    return std::system("command -v tiled >/dev/null 2>&1") == 0;
}

// Runs Tiled without a display and reports only its exit status. What it wrote, and under which
// names, is left to the caller to read.
bool exportMap(const std::string& map, const std::string& format, const std::string& out) {
    std::string cmd = "QT_QPA_PLATFORM=offscreen tiled --export-map " + format + " '" + map + "' '" + out +
                      "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// A file that can't be opened yields an empty string. The callers notice it later: empty JSON text
// doesn't parse to an object, and empty CSV text gives no numbers.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A missing key reads as 0, so a field absent from the export still has to be 0 on our side.
float number(const rapidjson::Value& o, const char* key) {
    return o.HasMember(key) && o[key].IsNumber() ? o[key].GetFloat() : 0.f;
}

std::string text(const rapidjson::Value& o, const char* key) {
    return o.HasMember(key) && o[key].IsString() ? o[key].GetString() : "";
}

// Tiled's JSON property list against ours.
void expectSameProperties(const rapidjson::Value& holder, const ValueMap& ours, const std::string& where) {
    size_t count = holder.HasMember("properties") ? holder["properties"].Size() : 0;
    // The loop below only looks up Tiled's names in ours. The equal count is what catches a
    // property that we have and Tiled doesn't.
    EXPECT_EQ(ours.size(), count) << where;
    // Leaves before the "properties" member is indexed, since rapidjson doesn't allow looking up a
    // member that isn't there.
    if (!count) return;
    for (const auto& p : holder["properties"].GetArray()) {
        std::string name = p["name"].GetString(), type = text(p, "type");
        auto it = ours.find(name);
        // Guards the dereferences of it below. A failed ASSERT leaves only this helper; the
        // calling test carries on with its next check.
        ASSERT_NE(it, ours.end()) << where << ": " << name;
        const rapidjson::Value& v = p["value"];
        if (type == "bool") {
            EXPECT_EQ(it->second, Value(v.GetBool())) << where << ": " << name;
        } else if (type == "int" || type == "object") {
            // A property of type "object" holds the number of the object it refers to, so it
            // compares as an integer.
            EXPECT_EQ(it->second, Value(v.GetInt())) << where << ": " << name;
        } else if (type == "float") {
            EXPECT_DOUBLE_EQ(it->second.asDouble(), v.GetDouble()) << where << ": " << name;
        } else if (type == "file") {
            // Tiled rewrites file paths relative to where it exports; ours stay as written.
            EXPECT_EQ(it->second.getType(), Value::Type::STRING) << where << ": " << name;
        } else {
            // Whatever type is left, or no type at all, must carry its value as a string here.
            EXPECT_EQ(it->second, Value(v.GetString())) << where << ": " << name;
        }
    }
}

void expectSameObject(const rapidjson::Value& o, const TMXObjectInfo& ours) {
    std::string where = "object " + std::to_string(ours.id);
    EXPECT_EQ(ours.id, o["id"].GetInt()) << where;
    EXPECT_EQ(ours.name, text(o, "name")) << where;
    // The export may hold this text under "class" or under "type"; "class" is taken when present.
    EXPECT_EQ(ours.type, o.HasMember("class") ? text(o, "class") : text(o, "type")) << where;
    EXPECT_FLOAT_EQ(ours.x, number(o, "x")) << where;
    EXPECT_FLOAT_EQ(ours.y, number(o, "y")) << where;
    EXPECT_FLOAT_EQ(ours.width, number(o, "width")) << where;
    EXPECT_FLOAT_EQ(ours.height, number(o, "height")) << where;
    EXPECT_FLOAT_EQ(ours.rotation, number(o, "rotation")) << where;
    // A missing "visible" counts as visible.
    EXPECT_EQ(ours.visible, !o.HasMember("visible") || o["visible"].GetBool()) << where;
    uint32_t gid = o.HasMember("gid") ? o["gid"].GetUint() : 0;
    // Tiled writes the gid and flip flags as one number and we keep them apart, so they are joined
    // again. Gid 2 mirrored left to right is 0x80000002, or 2147483650, which is why the JSON side
    // is read as unsigned.
    EXPECT_EQ(ours.gid | ours.flipFlags, gid) << where;
    // Comparing two booleans checks both directions: an ellipse we missed fails, and so does one
    // we made up.
    EXPECT_EQ(ours.shape == TMXObjectShape::ELLIPSE, o.HasMember("ellipse")) << where;
    EXPECT_EQ(ours.shape == TMXObjectShape::POINT, o.HasMember("point")) << where;
    for (const char* kind : {"polygon", "polyline"}) {
        if (!o.HasMember(kind)) continue;
        const auto& points = o[kind].GetArray();
        // Has to stop here on a mismatch, because the loop indexes both lists with our count.
        ASSERT_EQ(ours.points.size(), points.Size()) << where;
        for (size_t i = 0; i < ours.points.size(); ++i)
            EXPECT_EQ(ours.points[i], Vec2(number(points[i], "x"), number(points[i], "y"))) << where;
    }
    expectSameProperties(o, ours.properties, where);
}

// Object groups of Tiled's JSON, group layers walked through, in file order.
void collectObjectGroups(const rapidjson::Value& layers, std::vector<const rapidjson::Value*>& out) {
    // The pointers lead into the parsed document, which has to outlive the list. A group's
    // contents are added at the place where the group stands, and the test pairs them with our
    // groups by index.
    for (const auto& l : layers.GetArray()) {
        std::string type = text(l, "type");
        if (type == "objectgroup") out.push_back(&l);
        if (type == "group") collectObjectGroups(l["layers"], out);
    }
}

// Tiled's CSV export: tile ids local to their tileset with the flip flags on top,
// as signed numbers; -1 for empty.
std::vector<int32_t> localIds(const TMXMapInfo& map, const TMXLayerInfo& layer) {
    std::vector<int32_t> ids;
    for (uint32_t raw : layer.cells) {
        uint32_t gid = tmx::gidOf(raw);
        const TMXTilesetInfo* ts = map.tilesetForGid(gid);
        // With a tileset starting at gid 1, raw 2147483649 has gid 1 and the top bit set. It
        // becomes local id 0 with that bit, which is -2147483648 as a signed number. A cell
        // without a tileset becomes -1.
        ids.push_back(ts ? static_cast<int32_t>(tmx::flagsOf(raw) | (gid - ts->firstGid)) : -1);
    }
    return ids;
}

std::vector<int32_t> csvNumbers(const std::string& csv) {
    std::vector<int32_t> out;
    std::stringstream s(csv);
    std::string cell;
    // Splitting at commas alone leaves the last number of one row and the first of the next in one
    // piece when just a line break parts them. The inner loop splits such a piece at white space:
    // "3\n4" gives 3 and 4.
    while (std::getline(s, cell, ',')) {
        std::stringstream line(cell);
        std::string part;
        while (line >> part)
            out.push_back(static_cast<int32_t>(std::stol(part)));
    }
    return out;
}

}  // namespace

// The parameter is a map path; each one runs as a test of its own.
class TiledExport : public ::testing::TestWithParam<const char*> {};

TEST_P(TiledExport, ObjectsPropertiesAndTilesReadAsTiledReadsThem) {
    if (!haveTiled()) GTEST_SKIP() << "tiled (Debian package tiled) is not installed";
    Harness h;
    // A leading '@' selects our own fixtures and is cut off by the + 1. Other paths are looked up
    // among the third-party files.
    std::string file = GetParam()[0] == '@' ? fixturePath(GetParam() + 1) : thirdPartyPath(GetParam());
    auto map = TMXParser::parseFile(file);
    ASSERT_TRUE(map);

    std::string json = h.writablePath() + "map.json";
    ASSERT_TRUE(exportMap(file, "json", json));
    rapidjson::Document doc;
    doc.Parse(readText(json).c_str());
    // Also catches an export that is missing or broken, since neither parses to an object.
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(map->width, doc["width"].GetInt());
    EXPECT_EQ(map->height, doc["height"].GetInt());
    expectSameProperties(doc, map->properties, "map");
    std::vector<const rapidjson::Value*> groups;
    collectObjectGroups(doc["layers"], groups);
    // Groups are paired by index from here on, so unequal counts must end the test before the
    // loop.
    ASSERT_EQ(map->objectGroups.size(), groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const TMXObjectGroupInfo& ours = map->objectGroups[g];
        EXPECT_EQ(ours.name, text(*groups[g], "name"));
        expectSameProperties(*groups[g], ours.properties, "group " + ours.name);
        const auto& objects = (*groups[g])["objects"].GetArray();
        ASSERT_EQ(ours.objects.size(), objects.Size());
        for (size_t i = 0; i < ours.objects.size(); ++i)
            expectSameObject(objects[i], ours.objects[i]);
    }

    // Tile data, finite maps only: Tiled crops infinite layers to what they use.
    if (map->infinite) return;
    std::string base = h.writablePath() + "tiles";
    ASSERT_TRUE(exportMap(file, "csv", base + ".csv"));
    for (const TMXLayerInfo& layer : map->layers) {
        // One file a layer, named after its groups and itself, when there are several.
        std::string path = base + ".csv";
        if (map->layers.size() > 1) {
            // A layer "b" inside group "a" is looked for in tiles_a_b.csv, and one outside any
            // group in tiles_b.csv.
            std::string name = layer.groupPath.empty() ? layer.name : layer.groupPath + "_" + layer.name;
            path = base + "_" + name + ".csv";
        }
        // Compares length, order and values at once. A wrongly named file reads as no numbers and
        // so fails for any layer that has cells.
        EXPECT_EQ(localIds(*map, layer), csvNumbers(readText(path))) << layer.name;
    }
}

// A map added here goes through the object, property and tile checks alike, so its layer names
// must also work as parts of file names.
INSTANTIATE_TEST_SUITE_P(
    Maps, TiledExport,
    ::testing::Values("tiled/tiled-examples/orthogonal-outside.tmx", "tiled/rs-tiled/tiled_csv.tmx",
                      "tiled/rs-tiled/tiled_base64_external.tmx", "tiled/rs-tiled/tiled_base64_gzip.tmx",
                      "tiled/rs-tiled/tiled_base64_zstandard.tmx",
                      "tiled/rs-tiled/tiled_base64_zlib_infinite.tmx", "tiled/tmxlite/maps/platform.tmx",
                      "tiled/pytiled_parser/map_tests/external_tileset_dif_dir/map.tmx", "@maps/board.tmx"));
