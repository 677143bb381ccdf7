// Maps made with Tiled by other projects: every one loads with the facts read from the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "TestPaths.h"
#include "engine/io/TMXParser.h"

using namespace engine;
using testing_support::thirdPartyPath;

namespace {

// As the loader spells resolved paths: without "." or "..".
std::string testdataFile(const std::string& relative) {
    // The normalisation works on the text of the path alone, and generic_string gives forward
    // slashes on every platform, so the result can be compared with the loader's paths as a
    // string.
    return std::filesystem::path(thirdPartyPath("tiled/" + relative)).lexically_normal().generic_string();
}

// Passes the path without normalising it, so the spelling of the paths in the result is the
// loader's own work.
std::unique_ptr<TMXMapInfo> load(const std::string& relative) {
    return TMXParser::parseFile(thirdPartyPath("tiled/" + relative));
}

// A small fingerprint of a layer. Together the counts, sum and largest gid catch lost, shifted or
// wrongly decoded cells without listing thousands of values.
struct LayerStats {
    size_t nonZero = 0;
    uint64_t sum = 0;
    uint32_t max = 0;
    size_t flipped = 0;
};

LayerStats statsOf(const TMXLayerInfo& layer) {
    LayerStats s;
    for (uint32_t raw : layer.cells) {
        // The flip flags share the raw value with the gid, so they are split off first. Otherwise
        // a single flipped cell such as 0x80000037 would swamp the sum and the maximum, where its
        // gid is just 0x37 = 55.
        uint32_t gid = tmx::gidOf(raw);
        s.nonZero += gid != 0;
        s.sum += gid;
        s.max = std::max(s.max, gid);
        // Counts a cell once however many of its flag bits are set.
        s.flipped += tmx::flagsOf(raw) != 0;
    }
    return s;
}

// Finds an object by the id in the file, which need not match its place in the list. A missing id
// is recorded as a failure and the first object is returned so that the test can go on, which
// requires a group that is not empty.
const TMXObjectInfo& objectById(const TMXObjectGroupInfo& group, int id) {
    auto it = std::find_if(group.objects.begin(), group.objects.end(), [id](auto& o) { return o.id == id; });
    EXPECT_NE(it, group.objects.end()) << "no object " << id;
    return it == group.objects.end() ? group.objects.front() : *it;
}

}  // namespace

TEST(TiledTestdata, EveryMapLoads) {
    for (const char* file :
         {"tiled-examples/orthogonal-outside.tmx", "rs-tiled/tiled_csv.tmx",
          "rs-tiled/tiled_base64_external.tmx", "rs-tiled/tiled_base64_gzip.tmx",
          "rs-tiled/tiled_base64_zstandard.tmx", "rs-tiled/tiled_base64_zlib_infinite.tmx",
          "tmxlite/maps/platform.tmx", "pytiled_parser/map_tests/external_tileset_dif_dir/map.tmx"}) {
        auto map = load(file);
        // An ASSERT leaves the whole test, so the first file that fails hides the result of those
        // after it.
        ASSERT_TRUE(map) << file;
        EXPECT_EQ(map->orientation, "orthogonal") << file;
    }
}

// The same 100 x 100 layer saved in four encodings.
class RsTiledEncodings : public ::testing::TestWithParam<const char*> {};

// Compares the cells with those from the CSV file and then with fixed numbers. The fixed numbers
// are needed because the CSV file is itself one of the parameters and would otherwise be compared
// only with itself.
TEST_P(RsTiledEncodings, DecodeToTheSameLayer) {
    auto map = load(std::string("rs-tiled/") + GetParam());
    ASSERT_TRUE(map);
    auto reference = load("rs-tiled/tiled_csv.tmx");
    ASSERT_TRUE(reference);
    // Checked before layers[0] is used. The reference needs no such check of its own because its
    // file is also run as a parameter.
    ASSERT_EQ(map->layers.size(), 1u);
    const TMXLayerInfo& layer = map->layers[0];
    EXPECT_EQ(layer.cells, reference->layers[0].cells);
    // 100 x 100 cells, empty ones included. Only 161 of them hold a tile.
    EXPECT_EQ(layer.cells.size(), 10000u);
    LayerStats s = statsOf(layer);
    EXPECT_EQ(s.nonZero, 161u);
    EXPECT_EQ(s.sum, 5963u);
    EXPECT_EQ(s.max, 47u);
    EXPECT_EQ(s.flipped, 0u);
    // The order of the first cells is compared as well, since the sums above would not notice
    // swapped cells.
    EXPECT_EQ(std::vector<uint32_t>(layer.cells.begin(), layer.cells.begin() + 6),
              (std::vector<uint32_t>{35, 35, 35, 35, 35, 33}));
}

// The four files differ in how the cells are stored and in where the tileset is kept, so
// everything around the cells must come out identical.
TEST_P(RsTiledEncodings, MapTilesetLayerAndObjects) {
    auto map = load(std::string("rs-tiled/") + GetParam());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 100);
    EXPECT_EQ(map->height, 100);
    EXPECT_EQ(map->tileSize, Size(32, 32));
    EXPECT_EQ(map->version, "1.4");
    EXPECT_EQ(map->tiledVersion, "1.4.0");
    ASSERT_TRUE(map->backgroundColor);
    EXPECT_EQ(*map->backgroundColor, Color4B(255, 0, 255, 255));

    ASSERT_EQ(map->tilesets.size(), 1u);
    const TMXTilesetInfo& ts = map->tilesets[0];
    EXPECT_EQ(ts.firstGid, 1u);
    EXPECT_EQ(ts.name, "tilesheet");
    EXPECT_EQ(ts.tileSize, Size(32, 32));
    // The numbers agree with the picture: 448 / 32 = 14 columns and 192 / 32 = 6 rows make 84
    // tiles.
    EXPECT_EQ(ts.tileCount, 84);
    EXPECT_EQ(ts.columns, 14);
    // The expected path is the same whether the tileset is embedded or external, since both files
    // lie in the same directory.
    EXPECT_EQ(ts.imageSource, testdataFile("rs-tiled/tilesheet.png"));
    EXPECT_EQ(ts.imageSize, Size(448, 192));
    EXPECT_EQ(ts.properties.at("tileset property"), Value("tsp"));
    // The argument is an id local to the tileset, counted from 0, not a gid. With firstGid 1, tile
    // 1 is gid 2 in a layer.
    ASSERT_TRUE(ts.tile(1));
    EXPECT_EQ(ts.tile(1)->properties.at("a tile property"), Value("123"));

    const TMXLayerInfo& layer = map->layers[0];
    EXPECT_EQ(layer.name, "Tile Layer 1");
    EXPECT_EQ(layer.id, 1);
    // Expected as the text "12" and not as a number, in contrast to the int properties of the
    // platform map further down.
    EXPECT_EQ(layer.properties.at("prop1"), Value("12"));
    EXPECT_EQ(layer.properties.at("prop2"), Value("some text"));
    // Line breaks and trailing spaces inside a property must survive unchanged.
    EXPECT_EQ(layer.properties.at("prop3"), Value("Line 1\nLine 2\nLine 3,\n  etc\n   "));

    ASSERT_EQ(map->objectGroups.size(), 1u);
    const TMXObjectGroupInfo& og = map->objectGroups[0];
    EXPECT_EQ(og.name, "Object group");
    EXPECT_EQ(og.id, 2);
    ASSERT_EQ(og.objects.size(), 4u);
    const TMXObjectInfo& rect = objectById(og, 1);
    EXPECT_EQ(rect.shape, TMXObjectShape::RECTANGLE);
    EXPECT_EQ(Rect(rect.x, rect.y, rect.width, rect.height), Rect(14, 9, 285, 135));
    EXPECT_TRUE(rect.name.empty() && rect.type.empty());
    const TMXObjectInfo& ellipse = objectById(og, 2);
    EXPECT_EQ(ellipse.shape, TMXObjectShape::ELLIPSE);
    EXPECT_EQ(Rect(ellipse.x, ellipse.y, ellipse.width, ellipse.height), Rect(329, 217, 102, 109));
    const TMXObjectInfo& polyline = objectById(og, 3);
    EXPECT_EQ(polyline.shape, TMXObjectShape::POLYLINE);
    EXPECT_EQ(Vec2(polyline.x, polyline.y), Vec2(314, 376));
    // Points are relative to the object's position. The second one, -111, -63, therefore lies at
    // 203, 313 on the map.
    EXPECT_EQ(polyline.points,
              (std::vector<Vec2>{{0, 0}, {-111, -63}, {-203, 27}, {-205, -130}, {-78, -150}, {-6, -6}}));
    const TMXObjectInfo& polygon = objectById(og, 4);
    EXPECT_EQ(polygon.shape, TMXObjectShape::POLYGON);
    EXPECT_EQ(Vec2(polygon.x, polygon.y), Vec2(479, 84));
    EXPECT_EQ(polygon.points.size(), 6u);
}

// Each file name runs through both parameterised tests, which makes eight tests. The infinite map
// holds different content and has a test of its own.
INSTANTIATE_TEST_SUITE_P(Tiled, RsTiledEncodings,
                         ::testing::Values("tiled_csv.tmx", "tiled_base64_external.tmx",
                                           "tiled_base64_gzip.tmx", "tiled_base64_zstandard.tmx"));

TEST(TiledTestdata, ExternalTilesetIsReadFromItsFile) {
    auto map = load("rs-tiled/tiled_base64_external.tmx");
    ASSERT_TRUE(map);
    // sourceFile is set only for a tileset read from its own file. An embedded one leaves it
    // empty, as the next check shows.
    EXPECT_EQ(map->tilesets[0].sourceFile, testdataFile("rs-tiled/tilesheet.tsx"));
    EXPECT_TRUE(load("rs-tiled/tiled_csv.tmx")->tilesets[0].sourceFile.empty());
}

TEST(TiledTestdata, OrthogonalOutside) {
    auto map = load("tiled-examples/orthogonal-outside.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->renderOrder, "right-down");
    EXPECT_EQ(map->width, 45);
    EXPECT_EQ(map->height, 31);
    EXPECT_EQ(map->tileSize, Size(16, 16));
    EXPECT_FALSE(map->infinite);
    EXPECT_EQ(map->version, "1.8");
    EXPECT_EQ(map->nextObjectId, 38);
    EXPECT_EQ(map->properties.at("enemyTint"), Value("#ffa33636"));

    ASSERT_EQ(map->tilesets.size(), 1u);
    EXPECT_EQ(map->tilesets[0].name, "outdoor");
    EXPECT_EQ(map->tilesets[0].tileCount, 288);
    EXPECT_EQ(map->tilesets[0].columns, 24);
    ASSERT_EQ(map->layers.size(), 2u);
    // The layers are looked up by name and dereferenced at once, so a renamed layer would crash
    // here instead of failing a check.
    const TMXLayerInfo& ground = *map->layer("Ground");
    const TMXLayerInfo& fringe = *map->layer("Fringe");
    EXPECT_EQ(ground.id, 1);
    EXPECT_EQ(fringe.id, 2);
    EXPECT_EQ(ground.rawGidAt(0, 0), 223u);
    // Column first, then row, both counted from 0: this is the last cell of the 45 x 31 map.
    EXPECT_EQ(ground.rawGidAt(44, 30), 101u);
    // 45 * 31 = 1395, so each cell of the ground holds a tile.
    EXPECT_EQ(statsOf(ground).nonZero, 1395u);
    EXPECT_EQ(statsOf(ground).flipped, 3u);
    // rawGidAt keeps the flags. The top bit marks a horizontal flip and the rest, 0x37, is gid 55.
    EXPECT_EQ(ground.rawGidAt(10, 10), 0x80000037u);
    EXPECT_EQ(statsOf(fringe).nonZero, 190u);
    EXPECT_EQ(statsOf(fringe).flipped, 48u);
    EXPECT_EQ(fringe.rawGidAt(23, 9), 0x800000A3u);
    // Without the flag 0xA3 is 163, the same tile as an unflipped cell would name.
    EXPECT_EQ(tmx::gidOf(fringe.rawGidAt(23, 9)), 163u);

    ASSERT_EQ(map->objectGroups.size(), 1u);
    const TMXObjectGroupInfo& og = *map->objectGroup("Objects");
    EXPECT_EQ(og.id, 3);
    // There are 29 objects while the next free id is 38, so the ids have gaps and the objects
    // below are fetched by id instead of by index.
    EXPECT_EQ(og.objects.size(), 29u);
    const TMXObjectInfo& maggots = objectById(og, 1);
    EXPECT_EQ(maggots.name, "maggots");
    EXPECT_EQ(maggots.type, "Location");
    EXPECT_EQ(Rect(maggots.x, maggots.y, maggots.width, maggots.height), Rect(435, 74, 155, 99));
    // A number here but text for spawntype, so the declared property type decides the kind of the
    // Value.
    EXPECT_EQ(maggots.properties.at("spawncount"), Value(5));
    EXPECT_EQ(maggots.properties.at("spawntype"), Value("maggot"));
    const TMXObjectInfo& chest = objectById(og, 2);
    EXPECT_EQ(chest.shape, TMXObjectShape::ELLIPSE);
    EXPECT_EQ(chest.type, "Trigger");
    EXPECT_EQ(chest.properties.at("script"), Value("chest-discovered.lua"));
    const TMXObjectInfo& fixture = objectById(og, 3);
    EXPECT_EQ(fixture.shape, TMXObjectShape::POLYGON);
    EXPECT_EQ(fixture.points.size(), 16u);
    EXPECT_EQ(fixture.properties.at("static"), Value(true));
    const TMXObjectInfo& guard = objectById(og, 5);
    EXPECT_EQ(guard.shape, TMXObjectShape::POLYLINE);
    EXPECT_EQ(guard.points.size(), 5u);
    EXPECT_EQ(Vec2(guard.x, guard.y), Vec2(22, 361));
    const TMXObjectInfo& flipped = objectById(og, 12);
    EXPECT_EQ(flipped.shape, TMXObjectShape::TILE);
    // For objects the parser has already split the raw value: gid is the bare tile number and the
    // flip sits in flipFlags. Layer cells, in contrast, stay raw.
    EXPECT_EQ(flipped.gid, 282u);
    EXPECT_EQ(flipped.flipFlags, tmx::FLIPPED_HORIZONTALLY);
    EXPECT_FLOAT_EQ(flipped.y, 235.333f);
    const TMXObjectInfo& sign = objectById(og, 34);
    EXPECT_EQ(sign.type, "Sign");
    EXPECT_EQ(sign.gid, 257u);
    EXPECT_EQ(sign.flipFlags, 0u);
    EXPECT_EQ(sign.properties.at("text"), Value("East West"));
    const TMXObjectInfo& start = objectById(og, 37);
    EXPECT_EQ(start.shape, TMXObjectShape::POINT);
    EXPECT_EQ(Vec2(start.x, start.y), Vec2(192, 160));
}

// An infinite map stores its cells in chunks that may start at negative coordinates. The test
// checks that they are joined into one layer that is still addressed by map coordinates.
TEST(TiledTestdata, InfiniteMapChunksMeetInOneLayer) {
    auto map = load("rs-tiled/tiled_base64_zlib_infinite.tmx");
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->infinite);
    EXPECT_EQ(map->nextLayerId, 6);
    ASSERT_EQ(map->layers.size(), 3u);
    EXPECT_EQ(map->objectGroups.size(), 1u);
    ASSERT_EQ(map->tilesets.size(), 2u);
    // The first tileset holds the gids 1 to 84, so the second one starts at 85.
    EXPECT_EQ(map->tilesets[1].firstGid, 85u);
    EXPECT_FALSE(map->tilesets[1].sourceFile.empty());

    const TMXLayerInfo& background = *map->layer("Background");
    EXPECT_EQ(background.id, 3);
    EXPECT_EQ(statsOf(background).nonZero, 512u + 1024u + 256u + 512u);
    EXPECT_EQ(statsOf(background).max, 18u);
    // Column -16 is the left edge of the filled area. One step further left reads as 0, the value
    // for no tile.
    EXPECT_EQ(background.rawGidAt(-16, 0), 18u);
    EXPECT_EQ(background.rawGidAt(-17, 0), 0u);

    const TMXLayerInfo& ground = *map->layer("Ground");
    EXPECT_EQ(statsOf(ground).nonZero, 258u + 15u);
    // Gids above 84 belong to the second tileset. This counts 184 of the 273 filled cells.
    EXPECT_EQ(std::count_if(ground.cells.begin(), ground.cells.end(), [](uint32_t g) { return g > 84; }),
              184);
    EXPECT_EQ(ground.rawGidAt(14, 8), 90u);
    // Compares addresses: the result must point at the entry inside the map's own list and not at
    // a copy. Gid 90 lies in the second tileset because it is not below 85.
    EXPECT_EQ(map->tilesetForGid(90), &map->tilesets[1]);
    EXPECT_EQ(ground.rawGidAt(5, 32), 61u);
    auto firstNonZero = std::find_if(ground.cells.begin(), ground.cells.end(), [](uint32_t g) { return g; });
    // Cells are stored row by row, so the index is row * width + column. The first filled cell is
    // row 8, column 14, the same cell that was read above as gid 90.
    EXPECT_EQ(firstNonZero - ground.cells.begin(), 8 * ground.width + 14);

    const TMXLayerInfo& overlay = *map->layer("Overlay");
    EXPECT_EQ(statsOf(overlay).nonZero, 3u);
    // The layer has just three filled cells, so these three checks cover all of its content.
    for (int c : {3, 4, 5})
        EXPECT_EQ(overlay.rawGidAt(c, 13), 31u);
}

TEST(TiledTestdata, PlatformGroupsClassesAndTypedProperties) {
    auto map = load("tmxlite/maps/platform.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 200);
    EXPECT_EQ(map->height, 40);
    EXPECT_EQ(map->tileSize, Size(64, 64));
    EXPECT_EQ(map->renderOrder, "left-down");
    EXPECT_EQ(map->className, "TestMapClass");
    EXPECT_EQ(map->nextObjectId, 46);
    // The type is checked besides the number, so that a float property that stayed text would be
    // noticed.
    EXPECT_EQ(map->properties.at("test map property").getType(), Value::Type::FLOAT);
    EXPECT_DOUBLE_EQ(map->properties.at("test map property").asDouble(), 12.43);

    ASSERT_EQ(map->tilesets.size(), 2u);
    const TMXTilesetInfo& platform = map->tilesets[0];
    EXPECT_EQ(platform.sourceFile, testdataFile("tmxlite/images/tilemap/platform.tsx"));
    EXPECT_EQ(platform.name, "platform");
    EXPECT_EQ(platform.tileCount, 42);
    EXPECT_EQ(platform.columns, 6);
    // The picture lies beside the .tsx file under images, although the map is under maps. The path
    // has to start from the tileset's directory.
    EXPECT_EQ(platform.imageSource, testdataFile("tmxlite/images/tilemap/tileset.png"));
    // 384 / 64 = 6 columns and 448 / 64 = 7 rows give the 42 tiles.
    EXPECT_EQ(platform.imageSize, Size(384, 448));
    ASSERT_TRUE(platform.transparentColor);
    EXPECT_EQ(*platform.transparentColor, Color3B(255, 0, 255));
    EXPECT_EQ(platform.properties.at("bool property"), Value(false));
    EXPECT_DOUBLE_EQ(platform.properties.at("float property").asDouble(), 56.770000000000003);
    EXPECT_EQ(platform.properties.at("int property"), Value(12));
    EXPECT_EQ(platform.properties.at("string property"), Value("shoes"));
    const TMXTilesetInfo& second = map->tilesets[1];
    // One past the last gid of the first tileset: 42 + 1.
    EXPECT_EQ(second.firstGid, 43u);
    EXPECT_EQ(second.name, "tileset02");
    EXPECT_EQ(second.tileSize, Size(32, 32));
    EXPECT_EQ(second.tileCount, 24);
    EXPECT_EQ(second.imageSource, testdataFile("tmxlite/images/tilemap/tileset02.png"));

    ASSERT_EQ(map->groups.size(), 1u);
    const TMXGroupInfo& group = map->groups[0];
    EXPECT_EQ(group.name, "TestGroup");
    EXPECT_EQ(group.properties.at("layer group prop"), Value("hello"));
    EXPECT_EQ(group.properties.at("another property"), Value(false));
    // Layers inside a group still appear in the map's flat list. The group they came from is kept
    // as groupPath on each layer.
    ASSERT_EQ(map->layers.size(), 3u);
    for (const TMXLayerInfo& l : map->layers)
        EXPECT_EQ(l.groupPath, "TestGroup") << l.name;
    EXPECT_EQ(map->layer("Far")->className, "TestLayerClass");
    EXPECT_EQ(map->layer("Middle")->properties.at("test layer property"), Value(true));
    LayerStats middle = statsOf(*map->layer("Middle"));
    EXPECT_EQ(middle.nonZero, 2456u);
    EXPECT_EQ(middle.sum, 84412u);
    EXPECT_EQ(map->layer("Middle")->rawGidAt(0, 0), 36u);
    const auto& far = map->layer("Far")->cells;
    EXPECT_EQ(statsOf(*map->layer("Far")).nonZero, 179u);
    // Index 157 is below the width of 200, so the first tile of this layer is in row 0 at column
    // 157.
    EXPECT_EQ(std::find_if(far.begin(), far.end(), [](uint32_t g) { return g; }) - far.begin(), 157);
    EXPECT_EQ(statsOf(*map->layer("Near")).nonZero, 122u);
    EXPECT_EQ(statsOf(*map->layer("Near")).sum, 1716u);

    const TMXObjectGroupInfo& objects = *map->objectGroup("Objects");
    EXPECT_EQ(objects.objects.size(), 30u);
    // The offset belongs to the group and is not added to its objects, whose positions below are
    // the plain values.
    EXPECT_EQ(objects.offset, Vec2(1, -2));
    EXPECT_EQ(objects.properties.at("another object layer property"), Value("salmon"));
    EXPECT_EQ(objects.properties.at("object layer property"), Value(false));
    const TMXObjectInfo& buns = objectById(objects, 1);
    EXPECT_EQ(buns.name, "Buns");
    EXPECT_EQ(buns.type, "Floor");
    EXPECT_EQ(Rect(buns.x, buns.y, buns.width, buns.height), Rect(128, 2496, 2240, 64));
    const TMXObjectInfo& flaps = objectById(objects, 2);
    EXPECT_EQ(flaps.type, "Wall");
    EXPECT_EQ(Rect(flaps.x, flaps.y, flaps.width, flaps.height), Rect(0, 0, 64, 2434));
    EXPECT_EQ(flaps.properties.at("Custom Object Property"), Value(true));
    const TMXObjectInfo& ellipse = objectById(objects, 6);
    EXPECT_EQ(ellipse.shape, TMXObjectShape::ELLIPSE);
    EXPECT_EQ(Rect(ellipse.x, ellipse.y, ellipse.width, ellipse.height), Rect(576, 640, 128, 64));
    // The rotation is kept beside the rectangle. Width and height stay 128 x 64 and are not
    // swapped for the quarter turn.
    EXPECT_EQ(ellipse.rotation, 90);
    const TMXObjectInfo& polygon = objectById(objects, 8);
    EXPECT_EQ(polygon.shape, TMXObjectShape::POLYGON);
    EXPECT_EQ(Vec2(polygon.x, polygon.y), Vec2(768, 1152));
    EXPECT_EQ(polygon.points.size(), 6u);
    EXPECT_EQ(polygon.rotation, 45);

    ASSERT_EQ(map->imageLayers.size(), 1u);
    const TMXImageLayerInfo& image = map->imageLayers[0];
    EXPECT_EQ(image.name, "Test Image Layer");
    EXPECT_EQ(image.offset, Vec2(4224, 1536));
    EXPECT_EQ(image.properties.at("image layer property"), Value("buns"));
    EXPECT_EQ(image.imageSource, testdataFile("tmxlite/images/mask_test.png"));
    // Draw order: the group's three layers, then the objects, then the picture.
    ASSERT_EQ(map->drawOrder.size(), 5u);
    EXPECT_EQ(map->drawOrder[3].kind, TMXLayerRef::Kind::OBJECTS);
    EXPECT_EQ(map->drawOrder[4].kind, TMXLayerRef::Kind::IMAGE);
}

TEST(TiledTestdata, PytiledPropertiesOfEveryTypeAndAnImageCollection) {
    auto map = load("pytiled_parser/map_tests/external_tileset_dif_dir/map.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 8);
    EXPECT_EQ(map->height, 6);
    EXPECT_EQ(map->version, "1.9");
    EXPECT_EQ(*map->backgroundColor, Color4B(255, 0, 4, 255));
    EXPECT_TRUE(map->objectGroups.empty());
    const ValueMap& p = map->properties;
    EXPECT_EQ(p.at("bool property - true"), Value(true));
    // A colour property stays text with its leading '#', while the map's background colour is
    // parsed into a Color4B.
    EXPECT_EQ(p.at("color property"), Value("#ff49fcff"));
    // A file property is a name, kept as written and never opened.
    EXPECT_EQ(p.at("file property"), Value("../../../../../../var/log/syslog"));
    EXPECT_EQ(p.at("float property").getType(), Value::Type::FLOAT);
    EXPECT_DOUBLE_EQ(p.at("float property").asDouble(), 1.23456789);
    EXPECT_EQ(p.at("int property"), Value(13));
    EXPECT_EQ(p.at("string property"), Value("Hello, World!!"));

    ASSERT_EQ(map->layers.size(), 1u);
    const TMXLayerInfo& layer = map->layers[0];
    EXPECT_EQ(layer.name, "Layer 1");
    EXPECT_EQ(layer.id, 2);
    EXPECT_EQ(std::vector<uint32_t>(layer.cells.begin(), layer.cells.begin() + 8),
              (std::vector<uint32_t>{4, 3, 2, 1, 0, 0, 0, 0}));
    // The first four cells already add up to 4 + 3 + 2 + 1 = 10, so a total of 10 means that the
    // other 44 cells of the 8 x 6 map are empty.
    EXPECT_EQ(std::accumulate(layer.cells.begin(), layer.cells.end(), 0u), 10u);

    const TMXTilesetInfo& ts = map->tilesets[0];
    EXPECT_EQ(ts.name, "tileset");
    EXPECT_EQ(ts.tileCount, 4);
    // In a collection each tile has a picture of its own, so there is no grid. Code that divides
    // by columns has to expect 0 here.
    EXPECT_EQ(ts.columns, 0);
    const TMXTileInfo* first = ts.tile(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, "tile");
    EXPECT_DOUBLE_EQ(first->properties.at("float property").asDouble(), 2.2);
    ASSERT_EQ(first->animation.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Frames name tiles by local id, starting at 0, and not by gid.
        EXPECT_EQ(first->animation[i].tileId, i);
        EXPECT_EQ(first->animation[i].durationMs, 100);
    }
    // Picture paths climb from the tileset's directory, not the map's.
    EXPECT_EQ(first->imageSource, testdataFile("pytiled_parser/images/tile_01.png"));
    const TMXTileInfo* second = ts.tile(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->properties.at("string property"), Value("testing"));
    // The collision shapes of a tile use the same shape kinds as map objects, here one rectangle
    // and one ellipse.
    ASSERT_EQ(second->collision.size(), 2u);
    EXPECT_EQ(second->collision[0].shape, TMXObjectShape::RECTANGLE);
    EXPECT_FLOAT_EQ(second->collision[0].x, 13.4358f);
    EXPECT_EQ(second->collision[1].shape, TMXObjectShape::ELLIPSE);
    EXPECT_FLOAT_EQ(second->collision[1].height, 11.0704f);
    EXPECT_EQ(ts.tile(2)->properties.at("bool property"), Value(true));
    // A tile without properties may be missing from the tileset or present with an empty map. Both
    // are accepted, and the null check has to come first.
    EXPECT_TRUE(!ts.tile(3) || ts.tile(3)->properties.empty());
}
