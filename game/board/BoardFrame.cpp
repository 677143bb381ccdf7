/*
 * Draws the border of the board from one picture. init visits the grid corners, computes a mask
 * from the four cells around each, and stores a piece where the mask shows an edge. draw then uses
 * the mask as the piece's index in the atlas. The pieces are computed once, so a frame does not
 * follow later changes to the cells.
 */
#include "game/board/BoardFrame.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace board {

namespace {
// The atlas: 4 x 4 pieces of 64 units, each inside a border repeating its edge.
constexpr int kAtlasColumns = 4;
constexpr float kPieceBorder = 2.f;
// 64 + 2 * 2 = 68 units from one piece to the next, so the atlas must measure at least 272 x 272
// pixels.
constexpr float kPieceStep = kCellSize + 2 * kPieceBorder;
}  // namespace

BoardFrame* BoardFrame::create(const std::array<bool, kCells>& cells) {
    auto* frame = new BoardFrame();
    return autoreleased(frame, frame->init(cells));
}

int BoardFrame::cornerMask(const std::array<bool, kCells>& cells, int row, int col) {
    // Cells off the grid count as missing, which lets corners on the outer rim be asked for safely
    // and get an edge piece.
    auto has = [&](int r, int c) { return onGrid(r, c) && cells[cellIndex(r, c)]; };
    // If only cell (0, 0) exists, its lower left corner sees it as upper right and gets 8, while
    // its upper right corner, asked as (1, 1), gets 1.
    return (has(row - 1, col - 1) ? LOWER_LEFT : 0) | (has(row - 1, col) ? LOWER_RIGHT : 0) |
           (has(row, col - 1) ? UPPER_LEFT : 0) | (has(row, col) ? UPPER_RIGHT : 0);
}

bool BoardFrame::init(const std::array<bool, kCells>& cells) {
    if (!Node::init()) return false;
    setName("BoardFrame");
    _texture = TextureCache::getInstance()->addImage(kPicture);
    if (!_texture || _texture->getPixelsWide() < kAtlasColumns * kPieceStep ||
        _texture->getPixelsHigh() < kAtlasColumns * kPieceStep) {
        log("board frame: %s is missing or too small; the board is drawn without its frame", kPicture);
        _texture = nullptr;
        // Still a success: the node exists, has no pieces, and draw returns early on the null
        // texture.
        return true;
    }
    // Cell centres lie on multiples of 64, so corners are half a cell off: corner (0, 0) is at
    // (-32, -32).
    const float half = kCellSize / 2;
    // Inclusive bounds, since 11 cells in a line have 12 corners.
    for (int row = 0; row <= kRows; ++row)
        for (int col = 0; col <= kCols; ++col) {
            int mask = cornerMask(cells, row, col);
            // Inside the board the cells' own tiles cover everything.
            if (mask != 0 && mask != 15)
                _pieces.push_back({Vec2(kCellSize * col - half, kCellSize * row - half), mask});
        }
    return true;
}

void BoardFrame::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color) {
    if (!_texture || opacity == 0) return;
    Color4B c = premultipliedColor(color, opacity);
    auto texW = static_cast<float>(_texture->getPixelsWide()),
         texH = static_cast<float>(_texture->getPixelsHigh());
    // Maps picture pixels into the texture's own u0 to u1 range, which need not be 0 to 1.
    auto pageU = [&](float x) { return _texture->u0() + (_texture->u1() - _texture->u0()) * x / texW; };
    auto pageV = [&](float y) { return _texture->v0() + (_texture->v1() - _texture->v0()) * y / texH; };
    const float half = kCellSize / 2;
    for (const Piece& p : _pieces) {
        // Mask 8 is column 0, row 2, so x = 2 and y = 2 + 2 * 68 = 138, just inside the border.
        float x = kPieceBorder + (p.mask % kAtlasColumns) * kPieceStep;
        float y = kPieceBorder + (p.mask / kAtlasColumns) * kPieceStep;
        // Moves the origin to the piece's lower left, so that its middle falls on the corner.
        AffineTransform at = transform * AffineTransform{1, 0, 0, 1, p.centre.x - half, p.centre.y - half};
        // Atlas rows run top down: v0 is the piece's top edge.
        renderer.drawTexturedRect(_texture.get(), BlendFunc::premultiplied(), at, Size(kCellSize, kCellSize),
                                  c, pageU(x), pageV(y), pageU(x + kCellSize), pageV(y + kCellSize));
    }
}

}  // namespace board
