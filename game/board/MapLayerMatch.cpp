/*
 * Finds and clears matches on the node grid, one wave at a time. The marked flags of pieces and
 * obstacles carry the result: eliminate sets them, and doEliminate removes what still bears one.
 * recursionEliminate joins the two and starts a wave only when eliminate says there is something
 * to clear. After the wave, afterRemoval takes over with the time the removals need.
 */
#include "game/board/MapLayer.h"
#include "game/board/MoveEvaluation.h"

using namespace engine;
using namespace board;

// Type 0 matches nothing, not even another 0; colour bombs carry it, so they never count as part
// of a line here.
bool MapLayer::judgeSameElementType(int row, int col, int t) const {
    if (t == 0) return false;
    EliminateElement* e = elementAt(row, col);
    if (!e) return false;
    Obstruction* top = topObstruction(row, col);
    if (top && top->stopElement) return false;
    return e->type == t;
}

// Looks at the cell itself and its four side neighbours; diagonals are skipped. Off-grid
// neighbours give no obstacle, so edge cells need no special care. Obstacles are only marked here,
// not removed.
void MapLayer::removeObsWhenElementEliminated(int row, int col) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            Obstruction* top = dr && dc ? nullptr : topObstruction(row + dr, col + dc);
            if (top && matchBreaksObstacle(dr, dc, top->eliminateType)) top->marked = true;
        }
}

// A snapshot for the line search: marks set on the nodes afterwards do not show in it. Only the
// top obstacle of a stack counts, and cells without a piece keep the default state.
GridState MapLayer::gridState() const {
    GridState grid;
    for (int i = 0; i < kCells; ++i) {
        CellState& s = grid[i];
        if (const EliminateElement* e = elementGrid[i]) {
            s.piece = e->hasSprite();
            s.type = e->type;
            s.effect = e->effect;
            s.marked = e->marked;
            s.collectable = e->canBeCollected;
        }
        if (const Obstruction* top = topObstruction(i / kCols, i % kCols)) {
            s.stopped = top->stopElement;
            s.topEliminateType = top->eliminateType;
            s.topMoves = top->canMove;
        }
    }
    return grid;
}

// Pass -1 for the cells when no player's swap led here; the swap combinations are then left out.
// Returns whether a removal wave should run.
bool MapLayer::eliminate(int r1, int c1, int r2, int c2) {
    // 1, 2. Runs along rows, then columns, and the specials they leave.
    const LineMatch lines = findLines(gridState(), {{r1, c1}, {r2, c2}});
    for (int i = 0; i < kCells; ++i) {
        if (lines.marked[i]) elementGrid[i]->marked = true;
        if (lines.newSpecial[i]) elementGrid[i]->pendingEffect = lines.newSpecial[i];
        if (lines.obstacleHit[i]) topObstruction(i / kCols, i % kCols)->marked = true;
    }
    // 3.
    effectVisited.fill(0);
    // 4. Swap combinations, for a player's swap whose cells are not stopped.
    bool playerSwap = r1 != -1 && c1 != -1 && r2 != -1 && c2 != -1;
    if (playerSwap) {
        Obstruction* topA = topObstruction(r1, c1);
        Obstruction* topB = topObstruction(r2, c2);
        if (!(topA && topA->stopElement) && !(topB && topB->stopElement))
            applySwapCombination(r1, c1, r2, c2);
    }
    // 5. Fire the marked specials.
    for (int i = 0; i < kCells; ++i) {
        // New specials still have only a pendingEffect at this point, so they do not go off in the
        // wave that made them.
        EliminateElement* e = elementGrid[i];
        if (e && e->marked && e->effect > 0) effectRemoveElement(i / kCols, i % kCols);
    }
    // 6. Collectables never go by matches or effects.
    for (EliminateElement* e : elementGrid)
        if (e && e->canBeCollected) e->marked = false;
    // 7. Promote new specials; they stay on the board.
    bool promoted = false;
    for (EliminateElement* e : elementGrid) {
        // A piece that is already special keeps its effect and is not promoted again.
        if (!e || e->pendingEffect == 0 || e->effect != 0) continue;
        promoted = true;
        e->effect = e->pendingEffect;
        e->pendingEffect = 0;
        e->marked = false;
        if (e->giftType != EliminateElement::NONE) e->id = e->type;
        if (e->effect == EliminateElement::COLOUR_BOMB) {
            e->type = 0;
            e->id = EliminateElement::kColourBombId;
        }
    }
    // 8. Protected pieces are spared.
    bool spared = false;
    for (int i = 0; i < kCells; ++i) {
        EliminateElement* e = elementGrid[i];
        Obstruction* top = topObstruction(i / kCols, i % kCols);
        // Only the piece loses its mark. The cover keeps its own, so it can break in this wave and
        // leave the piece free for a later one.
        if (e && e->marked && top && top->protectElement) {
            e->marked = false;
            spared = true;
        }
    }
    // A spared piece makes a wave when its cover breaks or a special was made; a line under
    // covers that nothing breaks would otherwise be found, and removed from nothing, for ever.
    if (spared && (promoted || obstacleMarked())) return true;
    // 9.
    for (EliminateElement* e : elementGrid)
        if (e && e->marked && e->hasSprite()) return true;
    return false;
}

bool MapLayer::obstacleMarked() const {
    for (const auto& stack : obstructionGrid)
        for (const Obstruction* o : stack)
            if (o->marked) return true;
    return false;
}

bool MapLayer::recursionEliminate(int r1, int c1, int r2, int c2) {
    if (!eliminate(r1, c1, r2, c2)) return false;
    runRemovalWave();
    return true;
}

// The removal waits for the special effects to play. The busy flag is dropped before afterRemoval,
// so that what follows does not find the board still locked by this wave.
void MapLayer::runRemovalWave() {
    float wait = superEffect();
    delayFunc(wait, [this]() {
        boardBusy = false;
        afterRemoval(doEliminate());
    });
}

// Returns the longest removal time, so the caller can wait for the slowest piece. Pieces without a
// sprite are removed too, but do not count for the points.
float MapLayer::doEliminate() {
    eliminating = true;
    float longest = 0;
    Vec2 sum;  // of the removed pieces' places, for the wave's points
    int removed = 0;
    for (int i = 0; i < kCells; ++i) {
        EliminateElement* e = elementGrid[i];
        if (e && e->marked && e->hasSprite()) {
            sum += e->getPosition();
            ++removed;
        }
        if (e && e->marked) longest = std::max(longest, e->remove());
        auto& stack = obstructionGrid[i];
        // Removes from the top down and stops at the first unmarked obstacle: a marked one beneath
        // it stays for now.
        while (!stack.empty() && stack.back()->marked) {
            Obstruction* o = stack.back();
            stack.pop_back();
            o->remove();
        }
        if (e && e->effect > 0) e->refreshSp();
    }
    // With nothing removed the place is the zero vector, which avoids a division by zero.
    events().passRemoved(removed, removed > 0 ? mapNode->convertToWorldSpace(sum / removed) : Vec2());
    return longest;
}
