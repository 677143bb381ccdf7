#include "game/board/rules/BoardRules.h"

namespace board {

namespace {
// The board items that wait for a cell.
bool needsCell(TTItem item) {
    return item == TTItem::TALISMAN || item == TTItem::BOMB || item == TTItem::SHOVEL;
}
}  // namespace

bool BoardRules::levelDecided() const {
    return levelState == LevelState::TARGETS_MET || levelState == LevelState::LOST ||
           referee().levelFinished();
}

void BoardRules::itemUsed(TTItem item) {
    levelState = LevelState::PLAYING;  // out of moves and given more: play goes on
    emitAt(BoardEvent::ITEM_USED, -1, static_cast<int>(item));
    if (!haveEliminateStep()) {
        boardBusy = true;
        after(reloadElement(true), [this]() {
            boardBusy = false;
            emitAt(BoardEvent::IDLE_TIMER, -1, 1);
            recursionEliminate(-1, -1, -1, -1);
        });
    } else {
        emitAt(BoardEvent::IDLE_TIMER, -1, 1);
    }
    if (needsCell(item)) armedItem = static_cast<int>(item);
}

bool BoardRules::armSkill(int skill) {
    if (isArmed() || levelDecided()) return false;
    armedSkill = skill;
    return true;
}

void BoardRules::reshuffleSkill(long waitMs) {
    boardBusy = true;
    after(waitMs, [this]() {
        after(reloadElement(false), [this]() {
            boardBusy = false;
            recursionEliminate(-1, -1, -1, -1);
        });
    });
}

void BoardRules::markStrike(int row, int col) {
    if (!onGrid(row, col)) return;
    Piece* p = state.pieceAt(row, col);
    if (p && p->present() && !p->canBeCollected) p->marked = true;
    Obstacle* top = state.top(row, col);
    if (top && top->eliminateType != BREAK_NEVER) top->marked = true;
}

int BoardRules::markShovelStrike(int row, int col) {
    if (!onGrid(row, col)) return 0;
    Piece* p = state.pieceAt(row, col);
    if (p && !p->canBeCollected) p->marked = true;
    int count = 0;
    for (Obstacle& o : state.stacks[cellIndex(row, col)]) {
        if (o.eliminateType == BREAK_NEVER) continue;
        o.marked = true;
        ++count;
    }
    return count;
}

void BoardRules::startStrikeWave() {
    if (recursionEliminate(-1, -1, -1, -1)) return;
    // A shovel on a stack over an empty cell marks no piece, and a wave started
    // only by pieces would leave the stack standing, marked, until some later match.
    if (state.obstacleMarked()) runRemovalWave();
}

void BoardRules::disarm() {
    armedItem = armedSkill = -1;
    emit({BoardEvent::STRIKE_DONE});
}

void BoardRules::itemTouch(TTItem item, int row, int col) {
    if (levelDecided()) return;
    emitAt(BoardEvent::IDLE_TIMER, -1, 1);
    const Piece* touched = state.pieceAt(row, col);
    if (!touched) return;  // off the board: still armed
    switch (item) {
        case TTItem::BOMB:
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = col - 1; c <= col + 1; ++c)
                    markStrike(r, c);
            break;
        case TTItem::SHOVEL:
            markShovelStrike(row, col);
            break;
        case TTItem::TALISMAN: {
            // A colour bomb or an empty cell has no colour to take: still armed.
            if (!touched->present() || touched->type == 0) return;
            int t = touched->type;
            for (int i = 0; i < kCells; ++i) {
                if (!state.judgeSameElementType(i / kCols, i % kCols, t)) continue;
                state.pieces[i].marked = true;
                removeObsWhenElementEliminated(i / kCols, i % kCols);
            }
            break;
        }
        default:
            return;
    }
    startStrikeWave();
    disarm();
}

void BoardRules::skillTouch(int skill, int row, int col) {
    if (skill != 2 || levelDecided()) return;
    emitAt(BoardEvent::IDLE_TIMER, -1, 1);
    if (!state.pieceAt(row, col)) return;  // off the board: still armed
    markStrike(row, col);
    for (int d : {-1, 1}) {
        markStrike(row + d, col);
        markStrike(row, col + d);
    }
    startStrikeWave();
    disarm();
}

}  // namespace board
