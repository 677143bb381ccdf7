#pragma once
// The board as plain values: which cells exist, the piece of each, the obstacle stacks
// (bottom first; unless a rule says otherwise only the top counts), the level's piece
// weights and the random source. The queries every rule step shares read it here.
#include <array>
#include <vector>

#include "game/board/BoardGeometry.h"
#include "game/board/MoveEvaluation.h"
#include "game/board/rules/BoardRandom.h"
#include "game/board/rules/Obstacle.h"
#include "game/board/rules/Piece.h"

namespace board {

struct BoardState {
    std::array<bool, kCells> exists{};
    std::array<Piece, kCells> pieces{};
    std::array<std::vector<Obstacle>, kCells> stacks{};
    // The map's "e_1".."e_9" weights of a made piece's id.
    std::array<int, 10> weights{};
    BoardRandom random;
    int nextUid = 1;

    bool cellExists(int row, int col) const { return onGrid(row, col) && exists[cellIndex(row, col)]; }
    // Null off the grid or where no cell is.
    const Piece* pieceAt(int row, int col) const {
        return cellExists(row, col) ? &pieces[cellIndex(row, col)] : nullptr;
    }
    Piece* pieceAt(int row, int col) { return cellExists(row, col) ? &pieces[cellIndex(row, col)] : nullptr; }
    // A piece with a picture there.
    bool holdsPiece(int row, int col) const {
        const Piece* p = pieceAt(row, col);
        return p && p->present();
    }
    const Obstacle* top(int row, int col) const;
    Obstacle* top(int row, int col);
    const Obstacle* findWarpGate(int row, int col, GateType gateType) const;
    const Obstacle* findStick(int row, int col, SpecialType type) const;

    // A new piece of the board (a creator's, a reshuffle's).
    Piece makePiece(int id, int type, bool collectable = false);
    int newUid() { return nextUid++; }

    // Matching.
    bool judgeSameElementType(int row, int col, int type) const;
    GridState gridState() const;

    // Swaps: 1 the two may swap, 0 the first cannot move, 2 not neighbours, 3 the second
    // cannot move, 4 a wall between them.
    int canMoveElement(int r1, int c1, int r2, int c2) const;
    // Each pair of neighbours once (upwards, rightwards) that canMoveElement lets swap.
    std::vector<Swap> movablePairs() const;

    // Falling.
    bool takesFall(int row, int col) const;
    bool canGivePiece(int row, int col) const;
    bool canFallStraight(int row, int col) const;
    bool canSlideFrom(int row, int col, int side) const;
    // The cells the falls can refill from a creator, as a fall takes its sources.
    std::array<bool, kCells> refillableCells() const;
    // The id a draw of r (1 to 100) makes: the first whose summed weights reach r, else 1.
    int elementIdForDraw(long r) const;
    int drawElementId() { return elementIdForDraw(random.next() % 100 + 1); }

    // Reshuffle: a plain piece that no obstacle drawn over it pins.
    bool canReload(int row, int col) const;
    // Some obstacle is marked to go.
    bool obstacleMarked() const;
};

}  // namespace board
