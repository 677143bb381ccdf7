#include <utility>

#include "game/board/rules/BoardRules.h"

namespace board {

bool BoardRules::haveEliminateStep() {
    static const int directions[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    for (int row = 1; row <= 9; ++row) {
        for (int col = 1; col <= 9; ++col) {
            for (const auto& d : directions) {
                int r2 = row + d[0], c2 = col + d[1];
                if (state.canMoveElement(row, col, r2, c2) != 1) continue;
                int a = cellIndex(row, col), b = cellIndex(r2, c2);
                std::swap(state.pieces[a], state.pieces[b]);
                bool found = quickJudgeCanEliminateByMove(row, col, r2, c2);
                std::swap(state.pieces[a], state.pieces[b]);
                if (found) return true;
            }
        }
    }
    // The scan above never swaps two cells of the outer ring, so it misses a colour bomb
    // in a corner; a bomb with a neighbour it may swap with is always a move.
    for (int i = 0; i < kCells; ++i) {
        if (!state.exists[i] || state.pieces[i].effect != COLOUR_BOMB) continue;
        int row = i / kCols, col = i % kCols;
        for (const auto& d : directions)
            if (state.canMoveElement(row, col, row + d[0], col + d[1]) == 1) {
                hintPieces.assign(1, state.pieces[i].uid);
                return true;
            }
    }
    return false;
}

// Counts a line of the piece's type through (row, col): down (or left) while the
// row (or column) is not 0, then up (or right) to the edge; the cell counts in both.
bool BoardRules::lineThrough(int row, int col, int dRow, int dCol) {
    const Piece* p = state.pieceAt(row, col);
    int t = p ? p->type : 0;
    hintPieces.clear();
    for (int r = row, c = col; (dRow ? r != 0 : c != 0) && state.judgeSameElementType(r, c, t);
         r -= dRow, c -= dCol)
        hintPieces.push_back(state.pieces[cellIndex(r, c)].uid);
    for (int r = row, c = col; onGrid(r, c) && state.judgeSameElementType(r, c, t); r += dRow, c += dCol)
        hintPieces.push_back(state.pieces[cellIndex(r, c)].uid);
    if (static_cast<int>(hintPieces.size()) - 1 >= 3) {
        hintPieces.erase(hintPieces.begin());
        return true;
    }
    return false;
}

bool BoardRules::quickJudgeCanEliminateByMove(int r1, int c1, int r2, int c2) {
    const Piece* first = state.pieceAt(r1, c1);
    if (!first || !first->present()) return false;
    if (lineThrough(r1, c1, 1, 0) || lineThrough(r1, c1, 0, 1)) return true;
    if (lineThrough(r2, c2, 1, 0) || lineThrough(r2, c2, 0, 1)) return true;
    hintPieces.clear();
    const Piece* second = state.pieceAt(r2, c2);
    if (first->effect == COLOUR_BOMB) {
        hintPieces.push_back(first->uid);
        return true;
    }
    if (second && second->effect == COLOUR_BOMB) {
        hintPieces.push_back(second->uid);
        return true;
    }
    if (second && first->effect > 0 && second->effect > 0) {
        hintPieces.push_back(first->uid);
        hintPieces.push_back(second->uid);
        return true;
    }
    return false;
}

void BoardRules::reshuffle() {
    // Some boards can never offer a move (too few pieces that may be dealt again);
    // dealing forever would freeze the game, so give up after a fair number of tries.
    constexpr int kMaxDeals = 100;
    BoardEvent dealt{BoardEvent::RESHUFFLED};
    std::array<bool, kCells> changed{};
    int deals = 0;
    do {
        if (++deals > kMaxDeals) {
            dealt.value = kMaxDeals;  // no move possible after all of them: the board stays as dealt
            break;
        }
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col) {
                if (!state.canReload(row, col)) continue;
                int id = state.drawElementId();
                state.pieces[cellIndex(row, col)] = state.makePiece(id, id);
                changed[cellIndex(row, col)] = true;
            }
    } while (!haveEliminateStep());
    for (int i = 0; i < kCells; ++i)
        if (changed[i]) dealt.cells.push_back(i);
    emit(dealt);
    sound("swap_element");
}

int BoardRules::reloadElement(bool withTip) {
    if (!withTip) {
        reshuffle();
        return 1000;
    }
    emit({BoardEvent::RESHUFFLE_TIP});
    after(kReshuffleTipMs, [this]() { reshuffle(); });
    return kReshuffleMs;
}

}  // namespace board
