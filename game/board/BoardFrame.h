#pragma once
// The wooden frame around the board's existing cells. One 64 x 64 piece of the
// frame atlas is centred on every grid corner that touches an existing cell,
// chosen by which of its four cells exist, so the frame follows holes and odd
// shapes; every piece comes from one picture, so the frame is one draw call.
#include <array>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "game/board/BoardGeometry.h"

namespace board {

class BoardFrame : public engine::Node {
public:
    static constexpr const char* kPicture = "res/GameLayer/board_edge.png";
    // Bits of a corner's mask: which of its cells exist (row up).
    enum Corner { LOWER_LEFT = 1, LOWER_RIGHT = 2, UPPER_LEFT = 4, UPPER_RIGHT = 8 };

    // `cells[cellIndex(row, col)]` says whether the cell exists.
    static BoardFrame* create(const std::array<bool, kCells>& cells);

    // The mask of the grid corner at the lower left of cell (row, col); rows and
    // columns run to kRows and kCols, one past the last cell.
    static int cornerMask(const std::array<bool, kCells>& cells, int row, int col);

    struct Piece {
        engine::Vec2 centre;  // the grid corner, in board coordinates
        int mask;
    };
    const std::vector<Piece>& pieces() const { return _pieces; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, uint8_t opacity,
              const engine::Color3B& color) override;

private:
    using engine::Node::init;
    bool init(const std::array<bool, kCells>& cells);
    std::vector<Piece> _pieces;
    engine::RefPtr<engine::Texture> _texture;
};

}  // namespace board
