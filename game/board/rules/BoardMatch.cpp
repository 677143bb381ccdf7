#include <algorithm>

#include "game/board/rules/BoardRules.h"

namespace board {

void BoardRules::removeObsWhenElementEliminated(int row, int col) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            Obstacle* top = dr && dc ? nullptr : state.top(row + dr, col + dc);
            if (top && matchBreaksObstacle(dr, dc, top->eliminateType)) top->marked = true;
        }
}

bool BoardRules::eliminate(int r1, int c1, int r2, int c2) {
    auto& pieces = state.pieces;
    // 1, 2. Runs along rows, then columns, and the specials they leave.
    const LineMatch lines = findLines(state.gridState(), {{r1, c1}, {r2, c2}});
    for (int i = 0; i < kCells; ++i) {
        if (lines.marked[i]) pieces[i].marked = true;
        if (lines.newSpecial[i]) pieces[i].pendingEffect = lines.newSpecial[i];
        if (lines.obstacleHit[i]) state.top(i / kCols, i % kCols)->marked = true;
    }
    // 3.
    effectVisited.fill(0);
    // 4. Swap combinations, for a player's swap whose cells are not stopped.
    bool playerSwap = r1 != -1 && c1 != -1 && r2 != -1 && c2 != -1;
    if (playerSwap) {
        const Obstacle* topA = state.top(r1, c1);
        const Obstacle* topB = state.top(r2, c2);
        if (!(topA && topA->stopElement) && !(topB && topB->stopElement))
            applySwapCombination(r1, c1, r2, c2);
    }
    // 5. Fire the marked specials.
    for (int i = 0; i < kCells; ++i)
        if (state.exists[i] && pieces[i].marked && pieces[i].effect > 0)
            effectRemoveElement(i / kCols, i % kCols);
    // 6. Collectables never go by matches or effects.
    for (Piece& p : pieces)
        if (p.canBeCollected) p.marked = false;
    // 7. Promote new specials; they stay on the board.
    bool promoted = false;
    for (int i = 0; i < kCells; ++i) {
        Piece& p = pieces[i];
        if (!state.exists[i] || p.pendingEffect == 0 || p.effect != 0) continue;
        promoted = true;
        p.effect = p.pendingEffect;
        p.pendingEffect = 0;
        p.marked = false;
        if (p.giftType != NONE) p.id = p.type;
        if (p.effect == COLOUR_BOMB) {
            p.type = 0;
            p.id = kColourBombId;
        }
    }
    // 8. Protected pieces are spared.
    bool spared = false;
    for (int i = 0; i < kCells; ++i) {
        Piece& p = pieces[i];
        const Obstacle* top = state.top(i / kCols, i % kCols);
        if (state.exists[i] && p.marked && top && top->protectElement) {
            p.marked = false;
            spared = true;
        }
    }
    // A spared piece makes a wave when its cover breaks or a special was made; a line under
    // covers that nothing breaks would otherwise be found, and removed from nothing, for ever.
    if (spared && (promoted || state.obstacleMarked())) return true;
    // 9.
    for (int i = 0; i < kCells; ++i)
        if (state.exists[i] && pieces[i].marked && pieces[i].present()) return true;
    return false;
}

bool BoardRules::recursionEliminate(int r1, int c1, int r2, int c2) {
    if (!eliminate(r1, c1, r2, c2)) return false;
    runRemovalWave();
    return true;
}

void BoardRules::runRemovalWave() {
    int wait = superEffect();
    after(wait, [this]() {
        boardBusy = false;
        afterRemoval(doEliminate());
    });
}

void BoardRules::removePiece(int index, bool collected) {
    Piece& p = state.pieces[index];
    ++comboCount;
    BoardEvent removed{BoardEvent::PIECE_REMOVED, index};
    removed.uid = p.uid;
    removed.id = p.id;
    removed.type = p.type;
    removed.effect = p.effect;
    removed.value = collected ? 1 : 0;
    emit(removed);
    if (p.giftType >= GIFT_1 && p.giftType <= GIFT_3) {
        long r = state.random.next() % 10;
        TTItem item = r < 2 ? TTItem::STEP_5 : r < 4 ? TTItem::BOMB : TTItem::SHOVEL;
        emitAt(BoardEvent::GIFT_GRANTED, index, static_cast<int>(item));
    }
    // The cell stays, with nothing in it.
    p = Piece{};
}

int BoardRules::doEliminate() {
    eliminating = true;
    int longest = 0, removed = 0;
    for (int i = 0; i < kCells; ++i) {
        Piece& p = state.pieces[i];
        if (state.exists[i] && p.marked && p.present()) {
            ++removed;
            removePiece(i, false);
            longest = kRemovalMs;
        }
        auto& stack = state.stacks[i];
        while (!stack.empty() && stack.back().marked) {
            Obstacle gone = stack.back();
            stack.pop_back();
            BoardEvent broke{BoardEvent::OBSTACLE_REMOVED, i};
            broke.uid = gone.uid;
            broke.id = gone.id;
            emit(broke);
        }
        if (state.exists[i] && p.effect > 0) emitAt(BoardEvent::PIECE_CHANGED, i);
    }
    emitAt(BoardEvent::PASS_REMOVED, -1, removed);
    return longest;
}

}  // namespace board
