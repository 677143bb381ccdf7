#include "game/board/rules/BoardRules.h"

namespace board {

void BoardRules::endOfLevelBonus() {
    if (gameWinLeftEffect()) {
        recursionEliminate(-1, -1, -1, -1);
        return;
    }
    int left = referee().movesLeft();
    if (left <= 0) {
        emit({BoardEvent::BONUS_ENDED});
        return;
    }
    after(leftStepEffect(left), [this]() {
        boardBusy = false;
        // No piece was left to convert: no wave comes back here, so the win is now.
        if (!recursionEliminate(-1, -1, -1, -1)) emit({BoardEvent::BONUS_ENDED});
    });
}

bool BoardRules::gameWinLeftEffect() {
    // Only specials that can leave the board count: one that is spared every round
    // (a collectable, or under a cover that nothing here breaks) would keep the
    // bonus going forever. A cover that strikes can break is struck with its piece,
    // so the piece goes in the round after (a colour bomb never strikes its own cell).
    bool any = false;
    for (int i = 0; i < kCells; ++i) {
        Piece& p = state.pieces[i];
        if (!state.exists[i] || !p.present() || p.effect <= 0 || p.canBeCollected) continue;
        Obstacle* top = state.top(i / kCols, i % kCols);
        if (top && top->protectElement) {
            if (!top->canEliminatedByEffect) continue;
            top->marked = true;
        }
        p.marked = true;
        any = true;
    }
    return any;
}

int BoardRules::leftStepEffect(int left) {
    emit({BoardEvent::BONUS_STARTED});
    if (left == 0) return 0;
    boardBusy = true;
    std::array<bool, kCells> taken{};
    std::vector<int> picked;
    auto available = [&](int i) {
        const Piece& p = state.pieces[i];
        return state.exists[i] && p.present() && p.type != 0 && !taken[i];
    };
    for (int n = 0; n < left; ++n) {
        int startRow = static_cast<int>(state.random.next() % kRows);
        int startCol = static_cast<int>(state.random.next() % kCols);
        int start = cellIndex(startRow, startCol), found = -1;
        for (int i = start; i < kCells && found < 0; ++i)
            if (available(i)) found = i;
        for (int i = start - 1; i >= 0 && found < 0; --i)
            if (available(i)) found = i;
        if (found < 0) break;
        taken[found] = true;
        picked.push_back(found);
    }
    // One flight a spare move, 0.2 s apart; each lands 0.4 s after it leaves.
    int delay = 0;
    for (int cell : picked) {
        Piece& p = state.pieces[cell];
        p.marked = true;
        p.effect = (state.random.next() % 2 == 0) ? COLUMN_LINE : ROW_LINE;
        BoardEvent flight{BoardEvent::BONUS_FLIGHT, cell};
        flight.effect = p.effect;
        flight.value = delay;
        emit(flight);
        after(delay + 400, [this, cell]() { emitAt(BoardEvent::BONUS_MOVE_CONVERTED, cell); });
        delay += 200;
    }
    return picked.empty() ? 0 : 800 + 200 * static_cast<int>(picked.size());
}

}  // namespace board
