/*
 * Refills the board after removals and runs the turn's colour changers, collectors and jumping
 * monsters. Falling works in passes: down lists the empty cells, downOnce picks a source for each,
 * and moveFromSource moves the piece and goes back to downOnce for the cell it came from, so a gap
 * climbs within one pass. A piece's lastMoveStep, compared with the pass number maxElementStep,
 * holds it to one step a pass. doSpecialFunc runs collectors in phase 1 and the other two kinds in
 * phase 2.
 */
#include <algorithm>

#include "game/board/rules/BoardRules.h"

namespace board {

// Pieces start at step 0 and the first pass is number 1, so each may move in it. The counter also
// goes up for the closing pass that moves nothing: two passes with movement leave maxElementStep
// at 3.
void BoardRules::down() {
    for (Piece& p : state.pieces)
        p.lastMoveStep = 0;
    maxElementStep = 0;
    for (;;) {
        // Listed before anything moves, from row 0 (the bottom) up. The recursion may fill a
        // listed cell before its turn comes; downOnce then finds a piece there and returns.
        std::vector<int> empty;
        for (int i = 0; i < kCells; ++i)
            if (state.exists[i] && !state.pieces[i].present() && state.takesFall(i / kCols, i % kCols))
                empty.push_back(i);
        somethingMoved = false;
        ++maxElementStep;
        if (empty.empty()) return;
        for (int i : empty)
            downOnce(i / kCols, i % kCols);
        if (!somethingMoved) return;
    }
}

void BoardRules::downOnce(int row, int col) {
    const Piece* here = state.pieceAt(row, col);
    if (!here || here->present()) return;

    // 1. An exit gate fills only from its entry gate.
    if (const Obstacle* exit = state.findWarpGate(row, col, EXIT)) {
        // The return below holds even when the entry cell has nothing to give, so neither a
        // creator nor a piece above fills an exit cell.
        auto [srcRow, srcCol] = exit->entryCell;
        if (onGrid(srcRow, srcCol) && state.canGivePiece(srcRow, srcCol))
            moveFromSource(srcRow, srcCol, row, col);
        return;
    }
    // 2. A creator above makes a new piece.
    const Obstacle* above = state.top(row + 1, col);
    if (above && above->specialType == CREATOR) {
        Piece made;
        if (nextSpawnCollectable) {
            made = state.makePiece(kCollectableId, 0, true);
            nextSpawnCollectable = false;
        } else {
            int id = state.drawElementId();
            made = state.makePiece(id, id);
        }
        // Stamped with the current pass, so the new piece cannot fall further until the next one.
        made.lastMoveStep = maxElementStep;
        int index = cellIndex(row, col);
        state.pieces[index] = made;
        BoardEvent event{BoardEvent::PIECE_MADE, cellIndex(row + 1, col), index};
        event.uid = made.uid;
        event.id = made.id;
        event.type = made.type;
        event.value = maxElementStep;
        emit(event);
        somethingMoved = true;
        return;
    }
    // 3. Straight down from the cell above.
    if (state.canFallStraight(row, col)) {
        moveFromSource(row + 1, col, row, col);
        return;
    }
    // 4. A diagonal slide, from a random side first.
    int d = (state.random.next() % 2) ? 1 : -1;
    // Both sides are tried before giving up: for column 4 with d = 1, column 5 comes first, then
    // column 3.
    if (state.canSlideFrom(row, col, d))
        moveFromSource(row + 1, col + d, row, col);
    else if (state.canSlideFrom(row, col, -d))
        moveFromSource(row + 1, col - d, row, col);
}

void BoardRules::moveFromSource(int srcRow, int srcCol, int row, int col) {
    // A piece leaving an entry gate's cell goes to the gate's exit, whichever cell asked for it.
    // If that exit is not a cell of the board, nothing moves.
    if (const Obstacle* entry = state.findWarpGate(srcRow, srcCol, ENTRY)) {
        row = entry->exitCell.row;
        col = entry->exitCell.col;
        if (!state.cellExists(row, col)) return;
    }
    int src = cellIndex(srcRow, srcCol), dst = cellIndex(row, col);
    // Moves only the last obstacle of the stack; those beneath it stay. The stack must not be
    // empty, which is why both callers look at the top obstacle first.
    auto carryObstacle = [&]() {
        Obstacle o = state.stacks[src].back();
        state.stacks[src].pop_back();
        state.stacks[dst].push_back(o);
        BoardEvent event{BoardEvent::OBSTACLE_FELL, src, dst};
        event.uid = o.uid;
        emit(event);
    };
    Piece& piece = state.pieces[src];
    // False for an empty cell as well, so an obstacle with no piece under it can still fall.
    bool pieceStays = piece.present();
    // A piece stamped 2 stays put during pass 2 and may move again in pass 3.
    if (piece.present() && piece.lastMoveStep < maxElementStep && !state.pieces[dst].present()) {
        pieceStays = false;
        piece.lastMoveStep = maxElementStep;
        state.pieces[dst] = std::move(piece);
        state.pieces[src] = Piece{};
        BoardEvent event{BoardEvent::PIECE_FELL, src, dst};
        event.uid = state.pieces[dst].uid;
        event.value = maxElementStep;
        emit(event);
        somethingMoved = true;
        const Obstacle* top = state.top(srcRow, srcCol);
        // The colour changer falls only along with its piece, so it is left out of the check
        // below.
        if (top && top->canDown && top->id == kColourChangerId) carryObstacle();
    }
    // A falling obstacle goes with its piece or on its own, never off a piece that stays:
    // one that has moved in this pass already keeps its lock.
    const Obstacle* top = state.top(srcRow, srcCol);
    if (top && top->canDown && top->id != kColourChangerId && !pieceStays) {
        carryObstacle();
        somethingMoved = true;
    }
    // The source may be empty now, so it is filled in the same pass. If its piece stayed, this
    // call returns at once.
    downOnce(srcRow, srcCol);
}

// Whole division turns the count into a strength, which also replaces comboCount: 13 gives 2 and
// shows a word, 11 gives 1 and shows none.
int BoardRules::showComboWord() {
    if (levelState == LevelState::TARGETS_MET || levelState == LevelState::LOST) return 0;
    int w = comboCount / 6;
    comboCount = w;
    if (w <= 1) return 0;
    emitAt(BoardEvent::COMBO, -1, w);
    return w;
}

int BoardRules::doSpecialFunc(int phase) {
    // Every hook of this turn, taken before any runs: a monster that jumps on acts once.
    struct Hook {
        int cell;
        int uid;
        int id;
        SpecialType kind;
    };
    std::vector<Hook> hooks;
    for (int i = 0; i < kCells; ++i)
        for (const Obstacle& o : state.stacks[i])
            if (o.id == kColourChangerId || o.specialType == COLLECTOR || o.specialType == JUMP_MONSTER)
                hooks.push_back({i, o.uid, o.id, o.specialType});
    int longest = 0;
    for (const Hook& h : hooks) {
        Cell at{h.cell / kCols, h.cell % kCols};
        int t = 0;
        if (h.kind == COLLECTOR)
            t = phase == 1 ? collectorHook(at) : 0;
        else if (h.kind == JUMP_MONSTER)
            t = phase == 2 ? monsterHook(at, h.uid) : 0;
        else
            t = phase == 2 ? colourChangerHook(at) : 0;
        // The hooks play side by side, so the caller waits for the longest, not the sum: a
        // monster's 500 and a colour changer's 0 give 500.
        longest = std::max(longest, t);
    }
    return longest;
}

// Recolours the piece in place, keeping its uid. A piece with an effect is left alone, and the
// turn is not held up.
int BoardRules::colourChangerHook(Cell at) {
    Piece* piece = state.pieceAt(at.row, at.col);
    if (!piece || !piece->present() || piece->effect != 0) return 0;
    int newId = state.drawElementId();
    piece->id = piece->type = newId;
    BoardEvent event{BoardEvent::COLOUR_CHANGED, cellIndex(at)};
    event.id = newId;
    emit(event);
    return 0;
}

// Takes a collectable from the cell above the collector. The removal waits on the clock, so the
// step keeps the cell and uid rather than the pointer and checks both again on landing.
// collectionLanded runs even if the piece has gone, to match the count raised here.
int BoardRules::collectorHook(Cell at) {
    int pieceRow = at.row + 1, pieceCol = at.col;
    const Piece* piece = state.pieceAt(pieceRow, pieceCol);
    if (!piece || !piece->present() || !piece->canBeCollected) return 0;
    int index = cellIndex(pieceRow, pieceCol), uid = piece->uid;
    ++_collectionsInFlight;
    BoardEvent event{BoardEvent::COLLECTION_STARTED, index, cellIndex(at)};
    event.uid = uid;
    emit(event);
    after(kCollectionMs, [this, index, uid]() {
        if (state.pieces[index].uid == uid && state.pieces[index].present()) {  // else the board moved on
            removePiece(index, true);
            down();
            // The flag goes up after down has refilled the board, so the next collectable comes
            // with a later refill, not this one.
            after(kPassMs, [this]() {
                if (!referee().targetsMet()) nextSpawnCollectable = true;
            });
        }
        collectionLanded();
    });
    return kSwapMs;
}

int BoardRules::monsterHook(Cell at, int uid) {
    static const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<Cell> candidates;
    for (const auto& d : around) {
        int r = at.row + d[0], c = at.col + d[1];
        const Piece* piece = state.pieceAt(r, c);
        const Obstacle* top = state.top(r, c);
        // The monster needs a neighbouring piece with a nonzero type, under no obstacle or one
        // that lets things through.
        if (piece && piece->type != 0 && (!top || top->canThrough)) candidates.push_back({r, c});
    }
    if (candidates.empty()) return 0;
    Cell to = candidates[state.random.next() % candidates.size()];
    // Out of its old stack wherever it sits: an obstacle above it (a gate) stays where it is.
    auto& from = state.stacks[cellIndex(at)];
    auto it = std::find_if(from.begin(), from.end(), [uid](const Obstacle& o) { return o.uid == uid; });
    if (it == from.end()) return 0;
    // Copied before the erase, which invalidates the iterator.
    Obstacle monster = *it;
    from.erase(it);
    state.stacks[cellIndex(to)].push_back(monster);
    BoardEvent event{BoardEvent::MONSTER_JUMPED, cellIndex(at), cellIndex(to)};
    event.uid = uid;
    emit(event);
    return 500;
}

}  // namespace board
