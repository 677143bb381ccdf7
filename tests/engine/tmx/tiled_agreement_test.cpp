// Tiled itself draws the fixture map: each object, alone, lands on a tile, and the
// board's cell formulas applied to our reported position must show that same tile.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <map>

#include "PictureCoords.h"
#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TMXTiledMap.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testing_support::fixturePath;

namespace {

// The fixture map measured in tiles and in pixels of the drawn picture. The background check below
// ties them to the fixture: 5 x 64 = 320 wide and 4 x 64 = 256 high.
constexpr int kTile = 64, kColumns = 5, kRows = 4;

// The shell's exit status is the answer: "command -v" ends with 0 only when the program is on the
// PATH.
bool haveRasterizer() {
    return std::system("command -v tmxrasterizer >/dev/null 2>&1") == 0;
}

// Draws one named layer of a map file into png and decodes the result. A failed command gives back
// an Image nothing was decoded into, which the caller has to check.
Image rasterize(const std::string& map, const std::string& layer, const std::string& png) {
    std::string cmd = "QT_QPA_PLATFORM=offscreen tmxrasterizer --show-layer '" + layer + "' '" + map + "' '" +
                      png + "' >/dev/null 2>&1";
    Image image;
    // Returning before the read matters because one png path is reused for object after object: a
    // failed run would otherwise pick up the previous object's picture.
    if (std::system(cmd.c_str()) != 0) return image;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(png);
    decodeImage(bytes.data(), bytes.size(), image, png);
    return image;
}

Color4B pixel(const Image& image, int x, int y) {
    // Rows lie one after another, four bytes a pixel. In a 320 wide picture (96, 32) starts at
    // byte (32 * 320 + 96) * 4 = 41344. Nothing checks the range, so x and y must lie inside the
    // picture.
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// The tile (column, row from the top) holding most of what Tiled drew.
std::pair<int, int> tileMostDrawn(const Image& image) {
    std::map<std::pair<int, int>, int> drawn;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (pixel(image, x, y).a > 0) ++drawn[{x / kTile, y / kTile}];
    // Stays (-1, -1) when no pixel has any alpha, which matches no real tile.
    std::pair<int, int> best{-1, -1};
    int most = 0;
    // The map is walked by column, then row, and only a larger count replaces the best, so on a
    // tie the leftmost tile wins, then the topmost.
    for (auto [tile, count] : drawn)
        if (count > most) best = tile, most = count;
    return best;
}

// A copy of the fixture that keeps only the k-th object of "element", its picture path made absolute.
std::string mapWithOneObject(int k, const std::string& dir) {
    tinyxml2::XMLDocument doc;
    doc.LoadFile(fixturePath("maps/board.tmx").c_str());
    tinyxml2::XMLElement* root = doc.RootElement();
    // The copy is saved in another directory, where a picture path relative to the fixture would
    // no longer resolve.
    root->FirstChildElement("tileset")->FirstChildElement("image")->SetAttribute(
        "source", fixturePath("maps/board_tiles.png").c_str());
    for (auto* g = root->FirstChildElement("objectgroup"); g; g = g->NextSiblingElement("objectgroup")) {
        if (std::string(g->Attribute("name")) != "element") continue;
        // Counts objects in file order, deleted ones included. The test uses the same k as index
        // into getObjects(), so both orders have to agree.
        int i = 0;
        for (auto* o = g->FirstChildElement("object"); o;) {
            // The successor is fetched first, because DeleteChild destroys o and its sibling link
            // with it.
            auto* next = o->NextSiblingElement("object");
            if (i++ != k) g->DeleteChild(o);
            o = next;
        }
    }
    // dir is joined without a separator, so it has to end with one.
    std::string path = dir + "object" + std::to_string(k) + ".tmx";
    doc.SaveFile(path.c_str());
    return path;
}

}  // namespace

TEST(TiledAgreement, BoardCellsShowTheTileEachObjectWasAuthoredOn) {
    if (!haveRasterizer()) GTEST_SKIP() << "tmxrasterizer (Debian package tiled) is not installed";
    Harness h;
    const std::string dir = h.writablePath();
    Image background = rasterize(fixturePath("maps/board.tmx"), "background", dir + "background.png");
    // Exact sizes show that Tiled drew one picture pixel per map pixel. Dividing pixel positions
    // by kTile is only right under that scale.
    ASSERT_EQ(background.width, kColumns * kTile);
    ASSERT_EQ(background.height, kRows * kTile);
    std::vector<uint8_t> pictureBytes =
        FileUtils::getInstance()->getDataFromFile(fixturePath("maps/board_tiles.png"));
    Image picture;
    ASSERT_TRUE(decodeImage(pictureBytes.data(), pictureBytes.size(), picture, "board_tiles.png"));

    // Our side: the map node where the board puts it, drawn once.
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    TMXTiledMap* map = TMXTiledMap::create(fixturePath("maps/board.tmx"));
    ASSERT_TRUE(map);
    // Half a tile left and down puts cell centres on multiples of 64: column 0 spans -32 to 32,
    // column 1 spans 32 to 96.
    map->setPosition(-32, -32);
    scene->addChild(map);
    h.frame();
    // A reference to what the frame above drew. No further frame is drawn in this test, so
    // pointers into it stay good through the loop.
    const auto& quads = h.renderer().lastFrameQuads();

    const ValueVector& objects = map->getObjectGroup("element")->getObjects();
    ASSERT_FALSE(objects.empty());
    for (size_t k = 0; k < objects.size(); ++k) {
        const ValueMap& o = objects[k].asValueMap();
        SCOPED_TRACE(o.at("name").asString());
        Image alone = rasterize(mapWithOneObject(static_cast<int>(k), dir), "element", dir + "object.png");
        ASSERT_FALSE(alone.empty());
        auto [column, rowFromTop] = tileMostDrawn(alone);
        // Sampled from the middle of the tile, away from its edges: column 1, row 0 is read at
        // (96, 32).
        Color4B drawnByTiled = pixel(background, column * kTile + kTile / 2, rowFromTop * kTile + kTile / 2);

        // For an object reported at (64, 128), 128 / 64 + 1.5 = 3.5 gives row 3 and 64 / 64 + 0.5
        // = 1.5 gives column 1. The cast drops the fraction.
        int row = static_cast<int>(o.at("y").asFloat() / 64 + 1.5f);
        int col = static_cast<int>(o.at("x").asFloat() / 64 + 0.5f);
        EXPECT_EQ(col, column);
        // The board counts rows from the bottom and the picture from the top, so row 3 here is row
        // 0 there.
        EXPECT_EQ(row, kRows - 1 - rowFromTop);
        // The tile our node draws at that cell's centre, looked up in the tileset picture.
        Vec2 centre(64.f * col, 64.f * row);
        // The search runs on after a hit, so the last quad drawn over the centre wins. It takes
        // v[0] as the lower-left and v[3] as the upper-right corner.
        const Quad* shown = nullptr;
        for (const Quad& q : quads)
            if (centre.x > q.v[0].x && centre.x < q.v[3].x && centre.y > q.v[0].y && centre.y < q.v[3].y)
                shown = &q;
        ASSERT_TRUE(shown);
        // The middle comes back as fractions of the tileset picture, hence the scaling by its
        // width and height below.
        Vec2 m = testing_support::middleInPicture(
            testing_support::cachedPicture(fixturePath("maps/board_tiles.png")), *shown);
        Color4B drawnByUs =
            pixel(picture, static_cast<int>(m.x * picture.width), static_cast<int>(m.y * picture.height));
        // Tiles are told apart by the colour at their centre alone, so the fixture's tiles need
        // different centre colours for a match to mean the same tile.
        EXPECT_EQ(drawnByUs, drawnByTiled);
    }
}
