// A move from the swap to the settle: the waits between the steps are the rules' own.
#include <utility>

#include "game/board/rules/BoardRules.h"

namespace board {

void BoardRules::emitAt(BoardEvent::Kind kind, int cell, int value) {
    BoardEvent event{kind, cell};
    event.value = value;
    emit(event);
}

void BoardRules::sound(const std::string& key) {
    BoardEvent event{BoardEvent::SOUND};
    event.key = key;
    emit(event);
}

// Swaps the pieces of two cells and takes along the top obstacle of either cell if it can move.
// The events go out for the drawing side; moveElemet calls this a second time with the same cells
// to take a swap back.
void BoardRules::exchange(int r1, int c1, int r2, int c2) {
    int a = cellIndex(r1, c1), b = cellIndex(r2, c2);
    std::swap(state.pieces[a], state.pieces[b]);
    emit({BoardEvent::PIECES_SWAPPED, a, b});
    const Obstacle* topA = state.top(r1, c1);
    const Obstacle* topB = state.top(r2, c2);
    bool moveA = topA && topA->canMove, moveB = topB && topB->canMove;
    auto carried = [this](int uid, int from, int to) {
        BoardEvent event{BoardEvent::OBSTACLE_CARRIED, from, to};
        event.uid = uid;
        emit(event);
    };
    if (moveA && moveB) {
        // Both events read the uids before the stacks change, while topA and topB still stand for
        // the old arrangement.
        carried(topA->uid, a, b);
        carried(topB->uid, b, a);
        std::swap(state.stacks[a].back(), state.stacks[b].back());
    } else if (moveA || moveB) {
        int from = moveA ? a : b, to = moveA ? b : a;
        Obstacle o = state.stacks[from].back();
        carried(o.uid, from, to);
        state.stacks[from].pop_back();
        state.stacks[to].push_back(o);
    }
}

// Tries a swap and judges it only after kSwapMs. A swap that matches clears swapping and costs a
// move; one that doesn't is exchanged back, costs nothing and keeps swapping set for a second
// kSwapMs.
void BoardRules::moveElemet(int r1, int c1, int r2, int c2) {
    swapping = true;
    exchange(r1, c1, r2, c2);
    comboCount = 0;
    after(kSwapMs, [this, r1, c1, r2, c2]() {
        if (recursionEliminate(r1, c1, r2, c2)) {
            swapping = false;
            emit({BoardEvent::MOVE_USED});
            return;
        }
        exchange(r1, c1, r2, c2);
        after(kSwapMs, [this]() { swapping = false; });
    });
}

void BoardRules::afterRemoval(int removalMs) {
    after(removalMs, [this]() {
        eliminating = false;
        down();
        cascading = true;
        emitAt(BoardEvent::IDLE_TIMER, -1, 0);
        // Waits one pass longer than maxElementStep, read after down() has run: 3 steps wait 4 *
        // kPassMs.
        after(maxElementStep * kPassMs + kPassMs, [this]() { afterFall(); });
    });
}

void BoardRules::afterFall() {
    comboCount += 1;
    int t = doSpecialFunc(1);
    after(t, [this]() {
        // A new match ends this chain here, so the combo word, the second round of specials and
        // endOfMove come only once nothing more matches.
        if (recursionEliminate(-1, -1, -1, -1)) return;
        showComboWord();
        int t2 = doSpecialFunc(2);
        after(t2, [this]() { endOfMove(); });
    });
}

void BoardRules::collectionLanded() {
    // Only the landing that brings the count to 0 resumes: with 2 in flight the first does
    // nothing. The test above 0 keeps an extra call from going negative.
    if (_collectionsInFlight > 0 && --_collectionsInFlight == 0) resumeAfterCollections();
}

void BoardRules::resumeAfterCollections() {
    // Unless endOfMove was held up, the turn's own chain is still running and gets there by
    // itself.
    if (!_endWaitsForCollection) return;
    _endWaitsForCollection = false;
    after(maxElementStep * kPassMs + kPassMs, [this]() { afterFall(); });
}

void BoardRules::endOfMove() {
    if (_collectionsInFlight > 0) {
        // A collector takes its piece after the turn has moved on: the end of the move waits
        // for it, then the board settles again, so the piece counts and the refill's lines
        // resolve. Still cascading: the board takes no touch meanwhile.
        _endWaitsForCollection = true;
        return;
    }
    if (recursionEliminate(-1, -1, -1, -1)) return;
    emit({BoardEvent::SETTLED});
    if (levelState == LevelState::PLAYING && !haveEliminateStep()) {
        after(reloadElement(true), [this]() {
            cascading = false;
            emitAt(BoardEvent::IDLE_TIMER, -1, 1);
            // The reloaded board may already hold matches, so they are looked for at once.
            recursionEliminate(-1, -1, -1, -1);
        });
        return;
    }
    cascading = false;
    if (levelState == LevelState::PLAYING)
        emitAt(BoardEvent::IDLE_TIMER, -1, 1);
    else if (levelState == LevelState::TARGETS_MET)
        endOfLevelBonus();
}

}  // namespace board
