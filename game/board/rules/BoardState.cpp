/*
 * Answers the rules' questions about the board: what lies on top of a cell, which swaps are
 * allowed, where a piece can fall from and which cells a creator can still refill. Apart from
 * makePiece, which uses up a uid, the queries change nothing. Higher rows are further up, so a
 * piece falls from row + 1 to row. The fall checks build on each other, from canGivePiece up to
 * refillableCells.
 */
#include "game/board/rules/BoardState.h"

#include <cstdlib>
#include <utility>

namespace board {

// Tries a match on the obstacle's own cell and on its four side neighbours; diagonals are left out
// because removeObsWhenElementEliminated skips them too.
bool Obstacle::canBreak() const {
    if (canEliminatedByEffect) return true;
    for (auto [dRow, dCol] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (matchBreaksObstacle(dRow, dCol, eliminateType)) return true;
    return false;
}

Obstacle flagsOfKind(SpecialType kind) {
    Obstacle ob;
    ob.specialType = kind;
    switch (kind) {
        case WARP_GATE:
        case CREATOR:
            ob.eliminateType = BREAK_NEVER;
            ob.canThrough = true;
            break;
        case COLLECTOR:
            ob.eliminateType = BREAK_NEVER;
            break;
        case JUMP_MONSTER:
            ob.eliminateType = BREAK_ANY_NEIGHBOUR;
            // canMove lets the covered piece be swapped and canDown lets it fall out, while
            // stopElement keeps it out of colour matching.
            ob.canMove = ob.canEliminatedByEffect = ob.stopElement = ob.canDown = true;
            break;
        default:
            break;
    }
    return ob;
}

// The pointer leads into the stack's vector, so adding or removing obstacles there can leave it
// dangling.
const Obstacle* BoardState::top(int row, int col) const {
    if (!onGrid(row, col)) return nullptr;
    const auto& stack = stacks[cellIndex(row, col)];
    return stack.empty() ? nullptr : &stack.back();
}

Obstacle* BoardState::top(int row, int col) {
    return const_cast<Obstacle*>(std::as_const(*this).top(row, col));
}

// Searches the whole stack, so a gate still counts with another obstacle on top of it.
const Obstacle* BoardState::findWarpGate(int row, int col, GateType gateType) const {
    if (!onGrid(row, col)) return nullptr;
    for (const Obstacle& o : stacks[cellIndex(row, col)])
        if (o.specialType == WARP_GATE && o.gateType == gateType) return &o;
    return nullptr;
}

const Obstacle* BoardState::findStick(int row, int col, SpecialType type) const {
    if (!onGrid(row, col)) return nullptr;
    for (const Obstacle& o : stacks[cellIndex(row, col)])
        if (o.specialType == type) return &o;
    return nullptr;
}

Piece BoardState::makePiece(int id, int type, bool collectable) {
    Piece p;
    p.uid = newUid();
    p.id = id;
    p.type = type;
    p.canBeCollected = collectable;
    return p;
}

// Type 0 matches nothing, not even another 0; without that check empty cells and colour bombs
// would count as one colour.
bool BoardState::judgeSameElementType(int row, int col, int t) const {
    if (t == 0) return false;
    const Piece* p = pieceAt(row, col);
    if (!p) return false;
    const Obstacle* o = top(row, col);
    if (o && o->stopElement) return false;
    return p->type == t;
}

// A snapshot: marks or effects set on the board afterwards do not show in it.
GridState BoardState::gridState() const {
    GridState grid;
    for (int i = 0; i < kCells; ++i) {
        CellState& s = grid[i];
        if (exists[i]) {
            const Piece& p = pieces[i];
            s.piece = p.present();
            s.type = p.type;
            s.effect = p.effect;
            s.marked = p.marked;
            s.collectable = p.canBeCollected;
        }
        if (const Obstacle* o = top(i / kCols, i % kCols)) {
            s.stopped = o->stopElement;
            s.topEliminateType = o->eliminateType;
            s.topMoves = o->canMove;
        }
    }
    return grid;
}

// The checks run in a fixed order, so a first piece that cannot move gives 0 even when the cells
// are not neighbours. A neighbour off the grid gives 3.
int BoardState::canMoveElement(int r1, int c1, int r2, int c2) const {
    auto movable = [this](int r, int c) {
        if (!holdsPiece(r, c)) return false;
        const Obstacle* o = top(r, c);
        return !o || o->canThrough || o->canMove;
    };
    if (!movable(r1, c1)) return 0;
    int dr = r2 - r1, dc = c2 - c1;
    if (std::abs(dr) + std::abs(dc) != 1) return 2;
    if (!movable(r2, c2)) return 3;
    auto wall = [this](int r, int c, SpecialType t) { return findStick(r, c, t) != nullptr; };
    bool blocked = false;
    // A wall may be stored on either side of the shared edge. Going up from (2,3) to (3,3),
    // WALL_TOP on (2,3) or WALL_BOTTOM on (3,3) blocks the swap.
    if (dr == 1) blocked = wall(r1, c1, WALL_TOP) || wall(r2, c2, WALL_BOTTOM);
    if (dr == -1) blocked = wall(r1, c1, WALL_BOTTOM) || wall(r2, c2, WALL_TOP);
    if (dc == 1) blocked = wall(r1, c1, WALL_RIGHT) || wall(r2, c2, WALL_LEFT);
    if (dc == -1) blocked = wall(r1, c1, WALL_LEFT) || wall(r2, c2, WALL_RIGHT);
    return blocked ? 4 : 1;
}

std::vector<Swap> BoardState::movablePairs() const {
    std::vector<Swap> pairs;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            for (auto [dr, dc] : {std::pair{1, 0}, std::pair{0, 1}}) {
                int r2 = row + dr, c2 = col + dc;
                if (onGrid(r2, c2) && canMoveElement(row, col, r2, c2) == 1)
                    pairs.push_back({{row, col}, {r2, c2}});
            }
    return pairs;
}

bool BoardState::takesFall(int row, int col) const {
    if (!cellExists(row, col)) return false;
    const Obstacle* o = top(row, col);
    return !o || o->canThrough;
}

// Unlike takesFall this also accepts canDown, so a cell may let its piece out and yet take none
// in.
bool BoardState::canGivePiece(int row, int col) const {
    if (!cellExists(row, col)) return false;
    const Obstacle* o = top(row, col);
    return !o || o->canThrough || o->canDown;
}

// (row, col) is the cell that receives. An entry gate above rules the straight fall out.
bool BoardState::canFallStraight(int row, int col) const {
    return canGivePiece(row + 1, col) && !findStick(row, col, WALL_TOP) &&
           !findStick(row + 1, col, WALL_BOTTOM) && !findWarpGate(row + 1, col, ENTRY);
}

// The piece passes through the cell beside the target: for (3,4) and side 1 it goes from (4,5) by
// way of (3,5), so walls on both of those edges are checked.
bool BoardState::canSlideFrom(int row, int col, int side) const {
    int srcRow = row + 1, srcCol = col + side;
    if (!canGivePiece(srcRow, srcCol)) return false;
    if (side == 1 && (findStick(row, col, WALL_RIGHT) || findStick(row, col + 1, WALL_LEFT))) return false;
    if (side == -1 && (findStick(row, col, WALL_LEFT) || findStick(row, col - 1, WALL_RIGHT))) return false;
    if (findStick(row, col + side, WALL_TOP)) return false;
    if (findStick(srcRow, srcCol, WALL_BOTTOM)) return false;
    return findWarpGate(srcRow, srcCol, ENTRY) == nullptr;
}

std::array<bool, kCells> BoardState::refillableCells() const {
    std::array<bool, kCells> fed{};
    auto fedAt = [&](int row, int col) { return onGrid(row, col) && fed[cellIndex(row, col)]; };
    auto fills = [&](int row, int col) {
        // An exit gate is the cell's only source. Likewise, an open straight fall rules out the
        // slides, even if the cell above is never refilled.
        if (const Obstacle* exit = findWarpGate(row, col, EXIT)) {
            auto [srcRow, srcCol] = exit->entryCell;
            return fedAt(srcRow, srcCol) && canGivePiece(srcRow, srcCol);
        }
        const Obstacle* above = top(row + 1, col);
        if (above && above->specialType == CREATOR) return true;
        if (canFallStraight(row, col)) return fedAt(row + 1, col);
        return (canSlideFrom(row, col, 1) && fedAt(row + 1, col + 1)) ||
               (canSlideFrom(row, col, -1) && fedAt(row + 1, col - 1));
    };
    // A cell joins once one of its sources is refilled; repeat until none joins.
    for (bool joined = true; joined;) {
        // Cells only ever join, so the loop ends. Below a creator at (5,2), an open (4,2) joins in
        // the first pass; (3,2), looked at earlier in that pass, joins in the second.
        joined = false;
        for (int i = 0; i < kCells; ++i)
            if (!fed[i] && takesFall(i / kCols, i % kCols) && fills(i / kCols, i % kCols))
                fed[i] = joined = true;
    }
    return fed;
}

// With weights 20, 30 and 50, a draw of 20 gives id 1, 21 gives 2 and 51 gives 3. If the weights
// add up to 80, draws of 81 to 100 fall through to 1.
int BoardState::elementIdForDraw(long r) const {
    long sum = 0;
    for (int i = 1; i <= 9; ++i) {
        sum += weights[i];
        if (sum >= r) return i;
    }
    return 1;
}

// Gifts, specials and untyped pieces keep their place. The whole stack is checked, since a pinning
// obstacle need not be the top one.
bool BoardState::canReload(int row, int col) const {
    const Piece* p = pieceAt(row, col);
    if (!p || !p->present() || p->giftType != NONE || p->type == 0 || p->effect >= 1) return false;
    for (const Obstacle& o : stacks[cellIndex(row, col)])
        if (o.zorder >= 101) return false;  // drawn over the piece: it pins it
    return true;
}

// Lets eliminate tell whether a wave still has something to remove when protected pieces were
// spared.
bool BoardState::obstacleMarked() const {
    for (const auto& stack : stacks)
        for (const Obstacle& o : stack)
            if (o.marked) return true;
    return false;
}

}  // namespace board
