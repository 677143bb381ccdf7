/*
 * Checks the outline that a set of board cells gets, first as data and then as drawn. The shapes
 * are built as cell masks, and the pieces made from them are looked up by grid corner and compared
 * with the cells expected around that corner. The later tests put a frame in a running scene and
 * read the renderer's statistics after one frame, once with the real assets and once with an empty
 * asset folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameTestEnv.h"
#include "LogCapture.h"
#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardFrame.h"

using namespace board;

namespace {

// Cells not listed stay false, and a cell listed twice counts once. The indices are not checked,
// so they must lie inside the grid.
std::array<bool, kCells> cellsOf(std::initializer_list<std::pair<int, int>> list) {
    std::array<bool, kCells> cells{};
    for (auto [r, c] : list)
        cells[cellIndex(r, c)] = true;
    return cells;
}

// Mask of the piece on grid corner (row, col), or -1 when none is there.
int pieceAt(const BoardFrame& frame, int row, int col) {
    // Corner (row, col) is the lower left corner of the cell with the same indices, half a cell
    // below and left of its centre. Corner (5, 5) thus sits at 4.5 cell sizes on both axes.
    engine::Vec2 at(kCellSize * col - kCellSize / 2, kCellSize * row - kCellSize / 2);
    for (const BoardFrame::Piece& p : frame.pieces())
        if (p.centre == at) return p.mask;
    return -1;
}

}  // namespace

TEST(BoardFrame, OnePieceOnEveryCornerOfTheOutlineByItsCells) {
    struct Corner {
        int row, col, mask;
    };
    struct Case {
        const char* shape;
        std::array<bool, kCells> cells;
        size_t pieces;
        std::vector<Corner> corners;
    };
    // Each bit names the side of the corner on which a cell of the shape lies. Cell (5, 5) is
    // upper right of corner (5, 5) but lower left of corner (6, 6). Corners run one further than
    // cells, up to (kRows, kCols).
    const int LL = BoardFrame::LOWER_LEFT, LR = BoardFrame::LOWER_RIGHT, UL = BoardFrame::UPPER_LEFT,
              UR = BoardFrame::UPPER_RIGHT;
    const Case cases[] = {
        {"one cell", cellsOf({{5, 5}}), 4, {{5, 5, UR}, {5, 6, UL}, {6, 5, LR}, {6, 6, LL}}},
        {"two cells side by side", cellsOf({{5, 5}, {5, 6}}), 6, {{5, 6, UL | UR}, {6, 6, LL | LR}}},
        // the middle corners all touch the hole; none is inside on every side
        {"ring round a hole",
         cellsOf({{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}, {6, 6}}),
         16,
         {{5, 5, LL | LR | UL}, {6, 6, LR | UL | UR}, {4, 4, UR}}},
        // the inner corner of an L is open on one side only
        {"L", cellsOf({{2, 2}, {3, 2}, {2, 3}}), 8, {{3, 3, LL | LR | UL}, {4, 3, LL}}},
        {"corner of the grid", cellsOf({{0, 0}}), 4, {{0, 0, UR}, {1, 1, LL}}},
        {"last row and column", cellsOf({{kRows - 1, kCols - 1}}), 4, {{kRows, kCols, LL}}},
        {"no cells", cellsOf({}), 0, {}},
    };
    game_testing::GameTestEnv env;
    for (const Case& c : cases) {
        BoardFrame* frame = BoardFrame::create(c.cells);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->pieces().size(), c.pieces) << c.shape;
        for (const Corner& k : c.corners)
            EXPECT_EQ(pieceAt(*frame, k.row, k.col), k.mask)
                << c.shape << " corner " << k.row << "," << k.col;
        // A corner with no cell around it (0) or with all four (15) is not on the outline, so it
        // must get no piece.
        EXPECT_TRUE(std::none_of(frame->pieces().begin(), frame->pieces().end(),
                                 [](const BoardFrame::Piece& p) { return p.mask == 0 || p.mask == 15; }))
            << c.shape;
    }
}

TEST(BoardFrame, AWholeBoardsFrameIsOneDrawCall) {
    game_testing::GameTestEnv env;
    std::array<bool, kCells> cells{};
    // The 9 by 9 block has 100 corners. The 16 whose lower left cell has r + c one above a
    // multiple of 4 are surrounded by cells, which leaves 84 pieces.
    for (int r = 1; r < 10; ++r)
        for (int c = 1; c < 10; ++c)
            cells[cellIndex(r, c)] = (r + c) % 4 != 0;  // a board full of holes
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    BoardFrame* frame = BoardFrame::create(cells);
    scene->addChild(frame);
    env.harness.frame();
    // The frame is alone in the scene, so each quad drawn must be one of its pieces.
    EXPECT_EQ(env.harness.renderer().lastFrameStats().quads, static_cast<int>(frame->pieces().size()));
    EXPECT_GT(frame->pieces().size(), 60u);
    EXPECT_EQ(env.harness.renderer().lastFrameStats().drawCalls, 1);
}

TEST(BoardFrame, WithoutItsPictureTheBoardGoesOnUnframedAndSaysSo) {
    std::string empty = std::filesystem::temp_directory_path() / "berrytrek_no_assets";
    std::filesystem::create_directories(empty);
    game_testing::GameTestEnv env(game_testing::assetsAt(empty));
    testing_support::LogCapture log;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    BoardFrame* frame = BoardFrame::create(cellsOf({{5, 5}}));
    // The frame must still be a usable node, since it is added to the scene next.
    ASSERT_NE(frame, nullptr);
    scene->addChild(frame);
    env.harness.frame();
    EXPECT_EQ(log.count("board frame"), 1u);
    EXPECT_TRUE(frame->pieces().empty());
    EXPECT_EQ(env.harness.renderer().lastFrameStats().quads, 0);
}
