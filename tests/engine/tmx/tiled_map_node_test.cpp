// The map node: what it draws, and the lookups and object positions the board relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "PictureCoords.h"
#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TMXParser.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TMXTiledMap.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testing_support::cachedPicture;
using testing_support::fixturePath;
using testing_support::inPicture;
using testing_support::LogCapture;
using testing_support::middleInPicture;
using testing_support::thirdPartyPath;

namespace {

// The board's cell formulas, with the map node standing at (-32, -32).
int rowByY(float y) {
    // One tile is added because objects report a corner one tile below their cell, and half a tile
    // so that the cast rounds to the nearest: y = 128 gives 3.5, so row 3.
    return static_cast<int>(y / 64 + 1.5f);
}
int colByX(float x) {
    // No extra tile is needed across: x = 64 gives 1.5, so column 1.
    return static_cast<int>(x / 64 + 0.5f);
}

// Members are initialised in the order they are declared, so the harness is up before the scene is
// created, and the constructor body then starts that scene. Keep h first.
struct Stage {
    Harness h;
    Scene* scene = Scene::create();
    Stage() { Director::getInstance()->runWithScene(scene); }
    // Passes a null map straight back, so that the test's own ASSERT_TRUE reports a failed load.
    // Otherwise it draws one frame, which fills the quads and statistics the tests read.
    TMXTiledMap* show(TMXTiledMap* map, Vec2 at = {}) {
        if (!map) return nullptr;
        map->setPosition(at);
        scene->addChild(map);
        h.frame();
        return map;
    }
};

// The quad drawn over a point of the scene, or null.
const Quad* quadAt(const std::vector<Quad>& quads, Vec2 p) {
    for (const Quad& q : quads) {
        // Taking the bounds over all corners makes the result independent of the order the corners
        // are stored in.
        float x0 = q.v[0].x, x1 = q.v[0].x, y0 = q.v[0].y, y1 = q.v[0].y;
        for (const QuadVertex& v : q.v) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        // Strict comparisons: a point on the edge shared by two tiles belongs to neither, so
        // callers ask for points inside a cell. The result points into the vector and is only good
        // as long as its quads are.
        if (p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1) return &q;
    }
    return nullptr;
}

// Which tile of a grid tileset picture a quad shows, from the middle of its texture rectangle.
int tileIdShown(const Texture& tiles, const Quad& q, int columns, int rows) {
    Vec2 m = middleInPicture(tiles, q);
    // Ids count from 0, row by row from the top. In a 5 x 4 picture a middle of (0.3, 0.375) is
    // column 1, row 1, hence id 1 * 5 + 1 = 6.
    return static_cast<int>(m.y * rows) * columns + static_cast<int>(m.x * columns);
}

}  // namespace

// Runs each object through the board's formulas and then checks that the quad found at that cell
// is the tile the background layer holds there. A shift in either object positions or tile drawing
// breaks the match.
TEST(TMXTiledMap, ObjectsLandInTheCellDrawnUnderTheirTile) {
    Stage stage;
    TMXTiledMap* map = stage.show(TMXTiledMap::create(fixturePath("maps/board.tmx")), Vec2(-32, -32));
    ASSERT_TRUE(map);
    const TMXObjectGroup* element = map->getObjectGroup("element");
    ASSERT_TRUE(element);
    // Where each object was put in Tiled: tile column and row (from the top) it covers.
    struct Expect {
        const char* name;
        int column, rowFromTop;
    } expected[] = {{"tile", 1, 0},    {"rectangle", 3, 2},    {"point", 0, 3},          {"ellipse", 4, 1},
                    {"polygon", 2, 2}, {"flipped tile", 4, 3}, {"small rectangle", 0, 0}};
    const TMXLayer* background = map->getLayer("background");
    ASSERT_TRUE(background);
    const auto& quads = stage.h.renderer().lastFrameQuads();
    for (const Expect& e : expected) {
        // A copy, since the [] lookups below need a map that isn't const.
        ValueMap o = element->getObject(e.name);
        ASSERT_FALSE(o.empty()) << e.name;
        int row = rowByY(o["y"].asFloat()), col = colByX(o["x"].asFloat());
        EXPECT_EQ(col, e.column) << e.name;
        // Four rows counted from the bottom: the top row, 0 in Tiled, is row 3 on the board.
        EXPECT_EQ(row, 3 - e.rowFromTop) << e.name;
        // The cell's centre (64 col, 64 row) in the board shows the tile the object was put on.
        const Quad* q = quadAt(quads, Vec2(64.f * col, 64.f * row));
        ASSERT_TRUE(q) << e.name;
        // The id read from the picture counts from 0, while the fixture's gids start at 1, hence
        // the + 1. Object "tile" is looked up at (64, 192), the centre of the cell at column 1 of
        // the top row.
        EXPECT_EQ(tileIdShown(cachedPicture(fixturePath("maps/board_tiles.png")), *q, 5, 4) + 1,
                  static_cast<int>(background->getTileGIDAt(e.column, e.rowFromTop)))
            << e.name;
    }
}

TEST(TMXTiledMap, ObjectValueMapsCarryAttributesAndProperties) {
    Stage stage;
    TMXTiledMap* map = stage.show(TMXTiledMap::create(fixturePath("maps/board.tmx")));
    ASSERT_TRUE(map);
    const TMXObjectGroup* element = map->getObjectGroup("element");
    ASSERT_TRUE(element);
    EXPECT_EQ(element->getProperty("count"), Value(20));
    EXPECT_EQ(element->getProperty("target"), Value("e1-20 o3-5"));
    // A name that isn't there gives a null Value and not an error.
    EXPECT_TRUE(element->getProperty("e_9").isNull());
    ASSERT_EQ(element->getObjects().size(), 7u);
    const ValueMap& tile = element->getObjects()[0].asValueMap();
    // A property wins over the attribute of the same name: "id" here is the game's picture id.
    EXPECT_EQ(tile.at("id"), Value(4));
    // The number Tiled gave the object is still to be had from the parsed info, although the
    // property hides it in the value map.
    EXPECT_EQ(element->getInfo().objects[0].id, 1);
    EXPECT_EQ(tile.at("name"), Value("tile"));
    EXPECT_EQ(tile.at("gid"), Value(1));
    EXPECT_FLOAT_EQ(tile.at("width").asFloat(), 64);
    // A tile-sized object reports its cell's lower-left corner, one tile lower.
    EXPECT_FLOAT_EQ(tile.at("x").asFloat(), 64);
    // The top row of this 256 high map spans 192 to 256, and one tile below its lower edge is 128.
    EXPECT_FLOAT_EQ(tile.at("y").asFloat(), 128);
    const ValueMap& flipped = element->getObject("flipped tile");
    // The value map holds the bare gid. The mirror flag is kept only in the parsed info, checked
    // next for the sixth object in file order.
    EXPECT_EQ(flipped.at("gid"), Value(2));
    EXPECT_EQ(element->getInfo().objects[5].flipFlags, tmx::FLIPPED_HORIZONTALLY);
}

TEST(TMXTiledMap, AGapInNumberedGroupsIsVisible) {
    Harness h;
    TMXTiledMap* map = TMXTiledMap::create(fixturePath("maps/board.tmx"));
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->getObjectGroup("obstruction_1"));
    // The lookup goes by exact name: a missing number gives null even though a higher one exists.
    EXPECT_EQ(map->getObjectGroup("obstruction_2"), nullptr);
    EXPECT_TRUE(map->getObjectGroup("obstruction_3"));
    // "isVisible" is a string property, read as the text it is.
    Value visible = map->getObjectGroup("obstruction_1")->getProperty("isVisible");
    EXPECT_EQ(visible.getType(), Value::Type::STRING);
    EXPECT_EQ(visible.asString(), "false");
    // The same holds for an object's own properties: "false" stays text and doesn't turn into a
    // boolean.
    EXPECT_EQ(map->getObjectGroup("obstruction_3")->getObjects()[0].asValueMap().at("canDown"),
              Value("false"));
}

TEST(TMXTiledMap, DrawsEachLayerInOneBatchAtItsCells) {
    Stage stage;
    TMXTiledMap* map = stage.show(TMXTiledMap::create(fixturePath("maps/board.tmx")));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), Size(5, 4));
    EXPECT_EQ(map->getTileSize(), Size(64, 64));
    EXPECT_EQ(map->getContentSize(), Size(320, 256));
    // One quad for each of the 5 x 4 cells, drawn in a single call because they share one tileset
    // picture.
    EXPECT_EQ(stage.h.renderer().lastFrameStats().quads, 20);
    EXPECT_EQ(stage.h.renderer().lastFrameStats().drawCalls, 1);
    // Tiled's top-left tile sits at the top-left of the node's area.
    const Quad* q = quadAt(stage.h.renderer().lastFrameQuads(), Vec2(10, 250));
    ASSERT_TRUE(q);
    // Column 0 starts at x = 0, and the top row's lower edge is at 256 - 64 = 192, so the point
    // (10, 250) falls in this cell.
    EXPECT_FLOAT_EQ(q->v[0].x, 0);
    EXPECT_FLOAT_EQ(q->v[0].y, 192);
    EXPECT_EQ(tileIdShown(cachedPicture(fixturePath("maps/board_tiles.png")), *q, 5, 4) + 1,
              static_cast<int>(map->getLayer("background")->getTileGIDAt(0, 0)));
    EXPECT_EQ(map->tileCoordForPosition(Vec2(10, 250)), Vec2(0, 0));
    // Tile coordinates count rows from the top while positions grow upwards: 300 / 64 gives column
    // 4 and (256 - 10) / 64 gives row 3.
    EXPECT_EQ(map->tileCoordForPosition(Vec2(300, 10)), Vec2(4, 3));
    EXPECT_EQ(map->getLayer("missing"), nullptr);
    EXPECT_TRUE(map->getProperty("missing").isNull());
}

TEST(TMXTiledMap, FlipFlagsTurnTheTexture) {
    // One 2 x 2 tileset picture; gid 1 in four cells with different flags.
    std::string xml = R"(<map orientation="orthogonal" width="4" height="1" tilewidth="64" tileheight="64">
<tileset firstgid="1" name="t" tilewidth="64" tileheight="64" tilecount="4" columns="2">
<image source=")" + fixturePath("maps/board_tiles.png") +
                      R"(" width="320" height="256"/></tileset>
<layer name="l" width="4" height="1"><data encoding="csv">1,2147483649,1073741825,536870913</data></layer></map>)";
    Stage stage;
    auto info =
        TMXParser::parseBytes(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), "flips.tmx", {});
    ASSERT_TRUE(info);
    // The map stands at the origin, so cell n covers x from 64n to 64n + 64 and y from 0 to 64.
    stage.show(TMXTiledMap::createWithInfo(std::move(info)));
    const auto& quads = stage.h.renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 4u);
    // Returns which corners of the tile's picture appear at two opposite corners of a cell. Those
    // two are enough to tell the four cases apart. (-1, -1) stands for a quad or corner that
    // wasn't found.
    auto corners = [&](int cell) {
        const Quad* q = quadAt(quads, Vec2(64.f * cell + 32, 32));
        if (!q) return std::pair{Vec2(-1, -1), Vec2(-1, -1)};
        // Texture coordinates at the screen's bottom-left and top-right, in tile-sized steps.
        auto at = [&](float x, float y) {
            for (const QuadVertex& v : q->v)
                if (std::abs(v.x - x) < 0.01f && std::abs(v.y - y) < 0.01f) {
                    Vec2 p = inPicture(cachedPicture(fixturePath("maps/board_tiles.png")), v.u, v.v);
                    // The picture is 5 tiles wide and 4 high, so the scaling turns fractions into
                    // tile edges, and rounding takes up small offsets from the exact edge.
                    return Vec2(std::round(p.x * 5), std::round(p.y * 4));
                }
            return Vec2(-1, -1);
        };
        return std::pair{at(64.f * cell, 0), at(64.f * cell + 64, 64)};
    };
    using P = std::pair<Vec2, Vec2>;
    // Picture coordinates grow downwards, so the first tile's bottom-left corner is (0, 1) and its
    // top-right is (1, 0). The other cases are these two corners moved by the flag.
    EXPECT_EQ(corners(0), (P{{0, 1}, {1, 0}}));  // as drawn
    EXPECT_EQ(corners(1), (P{{1, 1}, {0, 0}}));  // mirrored left to right
    EXPECT_EQ(corners(2), (P{{0, 0}, {1, 1}}));  // upside down
    // Transposed: the picture's top-right corner comes to the screen's bottom-left.
    EXPECT_EQ(corners(3), (P{{1, 0}, {0, 1}}));
}

TEST(TMXTiledMap, MissingImageLayerPictureLeavesTheMapStanding) {
    Stage stage;
    // Has to exist before the map is created, or the message about the missing picture would be
    // gone before anyone listened.
    LogCapture log;
    TMXTiledMap* map = stage.show(TMXTiledMap::create(thirdPartyPath("tiled/tmxlite/maps/platform.tmx")));
    ASSERT_TRUE(map);
    EXPECT_EQ(log.count("mask_test.png"), 1u);
    Node* picture = map->getChildByName("Test Image Layer");
    ASSERT_TRUE(picture);
    // The layer keeps its node, so lookups by name still work, but with no picture it has no size.
    EXPECT_EQ(picture->getContentSize(), Size());
    ASSERT_TRUE(map->getLayer("Middle"));
    EXPECT_EQ(map->getLayer("Middle")->getDrawnTileCount(), 2456u);
    // More quads than "Middle" alone accounts for, so the rest of the map was drawn as well.
    EXPECT_GT(stage.h.renderer().lastFrameStats().quads, 2456);
    EXPECT_EQ(map->getProperty("test map property").getType(), Value::Type::FLOAT);
}

TEST(TMXTiledMap, InfiniteMapCoversItsChunks) {
    Harness h;
    TMXTiledMap* map = TMXTiledMap::create(thirdPartyPath("tiled/rs-tiled/tiled_base64_zlib_infinite.tmx"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), Size(64, 64));
    // Tiles are 32 pixels here, so the map is 64 x 32 = 2048 high and y = 2047 lies in its top
    // row. Coordinates keep Tiled's own numbering, in which the leftmost column is -32 and not 0.
    EXPECT_EQ(map->tileCoordForPosition(Vec2(1, 64 * 32 - 1)), Vec2(-32, 0));
    EXPECT_EQ(map->getLayer("Background")->getTileGIDAt(-16, 0), 18u);
    // One column to the left the cell is empty, which reads as gid 0.
    EXPECT_EQ(map->getLayer("Background")->getTileGIDAt(-17, 0), 0u);
}

TEST(TMXTiledMap, PackagedMapsAndTilesetsPassTheReadHook) {
    // A pack whose files are stored scrambled, as the game's enciphered assets are.
    Harness h;
    namespace fs = std::filesystem;
    std::string pack = h.writablePath() + "pack/";
    fs::create_directories(pack + "res/map/sets");
    fs::create_directories(pack + "res/art");
    // XOR with a fixed byte undoes itself, so the read hook below can apply the same step to get
    // the plain bytes back.
    auto scrambled = [](std::vector<uint8_t> bytes) {
        for (uint8_t& b : bytes)
            b ^= 0x5A;
        return bytes;
    };
    auto store = [&](const std::string& name, std::vector<uint8_t> bytes) {
        // The stream is a temporary, destroyed at the end of the statement. That closes the file,
        // so its contents are complete before anything reads them.
        std::ofstream(pack + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    store("res/map/level.tmx", scrambled(text(R"(<map orientation="orthogonal" width="2" height="1"
 tilewidth="64" tileheight="64"><tileset firstgid="1" source="sets/board.tsx"/>
<layer name="ground" width="2" height="1"><data encoding="csv">1,7</data></layer></map>)")));
    store("res/map/sets/board.tsx", scrambled(text(R"(<tileset name="board" tilewidth="64" tileheight="64"
 tilecount="20" columns="5"><image source="../../art/board_tiles.png" width="320" height="256"/></tileset>)")));
    store("res/art/board_tiles.png",
          scrambled(FileUtils::getInstance()->getDataFromFile(fixturePath("maps/board_tiles.png"))));
    FileUtils* fu = FileUtils::getInstance();
    // Store, search path and hook must all be in place before the map is created: the map, its
    // tileset and the picture are each stored scrambled in the pack. With "res" as search path,
    // "map/level.tmx" is found at res/map/level.tmx.
    fu->setAssetStore(std::make_shared<DirectoryAssetStore>(pack));
    fu->addSearchPath("res");
    // Works in place on the buffer and keeps its length.
    fu->setAssetReadHook([](uint8_t* data, size_t n) {
        for (size_t i = 0; i < n; ++i)
            data[i] ^= 0x5A;
    });

    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    TMXTiledMap* map = TMXTiledMap::create("map/level.tmx");
    ASSERT_TRUE(map);
    // Paths follow the file that names them, with ".." folded away for the pack.
    EXPECT_EQ(map->getMapInfo().tilesets[0].sourceFile, "res/map/sets/board.tsx");
    // From res/map/sets, "../../art" climbs two levels to res and then goes down into res/art.
    EXPECT_EQ(map->getMapInfo().tilesets[0].imageSource, "res/art/board_tiles.png");
    scene->addChild(map);
    h.frame();
    const auto& quads = h.renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 2u);
    // The second cell holds gid 7, and with a first gid of 1 that is id 6: the second tile of the
    // second row.
    EXPECT_EQ(tileIdShown(cachedPicture("res/art/board_tiles.png"), quads[1], 5, 4), 6);
}

TEST(TMXTiledMap, ImageCollectionTilesDrawTheirOwnPictures) {
    Stage stage;
    LogCapture log;
    TMXTiledMap* map = stage.show(TMXTiledMap::create(
        thirdPartyPath("tiled/pytiled_parser/map_tests/external_tileset_dif_dir/map.tmx")));
    ASSERT_TRUE(map);
    // The message after << is evaluated only when the check fails, so lines()[0] is never asked of
    // an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    // First row 4,3,2,1: each cell shows a whole 32 x 32 picture of its own.
    const auto& quads = stage.h.renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 4u);
    for (const Quad& q : quads) {
        EXPECT_FLOAT_EQ(q.v[3].x - q.v[0].x, 32);
        // Equal top edges at 6 * 32 = 192 put the four tiles side by side in one row.
        EXPECT_FLOAT_EQ(q.v[3].y, 6 * 32);
    }
    EXPECT_EQ(map->getLayer("Layer 1")->getTileGIDAt(0, 0), 4u);
}
