// The board as drawn: pieces over the map's checker, and the frame round its cells.
#include <gtest/gtest.h>

#include <cmath>

#include "GlStage.h"
#include "TestPaths.h"
#include "engine/Director.h"
#include "game/board/BoardGeometry.h"
#include "game/board/EliminateElement.h"
#include "game/board/MapLayer.h"

using namespace engine;
using namespace gltest;
using board::kCols;
using board::kRows;

namespace {

// The board's origin (the centre of cell 0, 0) on the 640 x 1136 design screen.
const Vec2 kOrigin(64, 180);
const Pixel kBackdrop{0, 0, 255};

class BoardPixels : public gltest::GlTest {
protected:
    // A 1:1 window, so a design unit is a pixel.
    GlStage stage{Size(640, 1136)};
    MapLayer* board = nullptr;

    ~BoardPixels() override { MapLayer::setMapFileOverride(""); }

    void open(const std::string& fixture) {
        stage.scene()->addChild(rect(Color4B(0, 0, 255, 255), 0, 0, 640, 1136));
        MapLayer::setMapFileOverride(testing_support::fixturePath("maps/" + fixture));
        board = MapLayer::create(7);
        ASSERT_NE(board, nullptr);
        board->setPosition(kOrigin);
        stage.scene()->addChild(board);
    }
    // Runs game time in coarse steps, then draws one frame.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            Director::getInstance()->mainLoop(0.05f);
        stage.frame();
    }
    // A point of cell (row, col), offset from its centre in design units.
    Pixel cell(int row, int col, float dx = 0, float dy = 0) const {
        return stage.at(kOrigin.x + 64 * col + dx, kOrigin.y + 64 * row + dy);
    }
};

// The line of a piece at rest (cell centres lie on multiples of 64).
int cellOf(float v) {
    return static_cast<int>(std::lround(v / board::kCellSize));
}

bool isWood(const Pixel& p) {
    return p.r > p.g && p.g > p.b && p.r > 80 && p.b < 120;
}

TEST_F(BoardPixels, HintedPieceKeepsTheCheckerInItsCellCorners) {
    open("frame_hole.tmx");
    run(0.1f);
    // The hint pulses after the idle delay: tinted darkest a second later.
    std::vector<Pixel> before(kRows * kCols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            before[r * kCols + c] = cell(r, c);
    run(MapLayer::kIdleHintDelay + 0.9f);
    ASSERT_FALSE(board->hintElements.empty());
    EliminateElement* hinted = board->hintElements.front();
    int row = cellOf(hinted->getPositionY()), col = cellOf(hinted->getPositionX());
    // A cell of the same checker colour (two columns over) that is not hinted.
    int otherCol = col >= 5 ? col - 2 : col + 2;
    for (EliminateElement* e : board->hintElements)
        ASSERT_FALSE(board->getRowByY(e->getPositionY()) == row &&
                     board->getColByX(e->getPositionX()) == otherCol);
    for (auto [dx, dy] : {std::pair{-28, -28}, {28, -28}, {-28, 28}, {28, 28}})
        EXPECT_TRUE(near(cell(row, col, dx, dy), cell(row, otherCol, dx, dy), 2))
            << "corner " << dx << "," << dy;
    // The piece itself is greyed by the hint, so the test sees the hint.
    Pixel lit = before[row * kCols + col], greyed = cell(row, col);
    EXPECT_LT(greyed.r + greyed.g + greyed.b, (lit.r + lit.g + lit.b) * 2 / 3);
}

// Points of each board just outside its cells (frame) and well away from them (backdrop).
struct FrameCase {
    const char* map;
    std::vector<std::pair<Vec2, bool>> points;  // design point, wood expected
};

TEST_F(BoardPixels, FrameFollowsTheOutlineOfHoledAndLShapedBoards) {
    const auto at = [](float col, float row) { return Vec2(kOrigin.x + 64 * col, kOrigin.y + 64 * row); };
    const FrameCase cases[] = {
        {"frame_hole.tmx",
         {{at(3, 5) + Vec2(-32 - 8, 0), true},       // left edge
          {at(7, 7) + Vec2(32 + 8, 0), true},        // right edge
          {at(5, 7) + Vec2(0, 32 + 8), true},        // top edge
          {at(5, 3) + Vec2(0, -32 - 8), true},       // bottom edge
          {at(3, 7) + Vec2(-32 - 4, 32 + 4), true},  // rounded outer corner, just off the cell
          {at(5, 5) + Vec2(-32 + 8, 0), true},       // inside the hole, along its left side
          {at(5, 5) + Vec2(0, 32 - 8), true},        // inside the hole, along its top
          {at(5, 5), false},                         // the middle of the hole
          {at(3, 7) + Vec2(-32 - 30, 32 + 30), false},
          {at(8.5f, 5), false}}},
        {"frame_l.tmx",
         {{at(2, 5) + Vec2(-32 - 8, 0), true},        // the bar's left edge
          {at(3, 5) + Vec2(32 + 8, 0), true},         // the bar's right edge, above the foot
          {at(5, 3) + Vec2(0, 32 + 8), true},         // the foot's top edge
          {at(3, 3) + Vec2(32 + 10, 32 + 10), true},  // the inner corner of the L
          {at(5, 5), false},                          // the empty square beside the bar
          {at(7, 7), false}}},
    };
    for (const FrameCase& c : cases) {
        stage.scene()->removeAllChildren();
        open(c.map);
        run(0.1f);
        for (const auto& [p, wood] : c.points) {
            Pixel got = stage.at(p.x, p.y);
            if (wood)
                EXPECT_TRUE(isWood(got))
                    << c.map << " at " << p.x << "," << p.y << ": " << got.r << "," << got.g << "," << got.b;
            else
                EXPECT_TRUE(near(got, kBackdrop, 2)) << c.map << " at " << p.x << "," << p.y;
        }
    }
}

}  // namespace
