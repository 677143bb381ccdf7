#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"

using namespace engine;
using namespace board;

bool MapLayer::judgeSameElementType(int row, int col, int t) const {
    if (t == 0) return false;
    EliminateElement* e = elementAt(row, col);
    if (!e) return false;
    Obstruction* top = topObstruction(row, col);
    if (top && top->stopElement) return false;
    return e->type == t;
}

void MapLayer::removeObsWhenElementEliminated(int row, int col) {
    auto markIf = [this](int r, int c, std::initializer_list<int> types) {
        Obstruction* top = topObstruction(r, c);
        if (!top) return;
        for (int t : types)
            if (top->eliminateType == t) top->marked = true;
    };
    markIf(row, col, {0});
    markIf(row + 1, col, {1, 6});
    markIf(row - 1, col, {1, 4});
    markIf(row, col + 1, {1, 7});
    markIf(row, col - 1, {1, 5});
}

namespace {
struct SwappedCells {
    int r1, c1, r2, c2;
    bool contains(int r, int c) const { return (r == r1 && c == c1) || (r == r2 && c == c2); }
};
}  // namespace

bool MapLayer::eliminate(int r1, int c1, int r2, int c2) {
    const SwappedCells swapped{r1, c1, r2, c2};
    // One run along a row (dRow 0) or column (dCol 0) from a start cell: its length.
    auto runLength = [this](int row, int col, int dRow, int dCol) {
        EliminateElement* start = elementAt(row, col);
        if (!start) return 0;
        int t = start->type, n = 0;
        while (onGrid(row + n * dRow, col + n * dCol) &&
               judgeSameElementType(row + n * dRow, col + n * dCol, t))
            ++n;
        return n;
    };
    // The piece that takes the new special: the first swapped cell of the run, else the run's first piece.
    auto specialHolder = [&](int row, int col, int dRow, int dCol, int length) {
        for (int i = 0; i < length; ++i)
            if (swapped.contains(row + i * dRow, col + i * dCol))
                return elementAt(row + i * dRow, col + i * dCol);
        return elementAt(row, col);
    };

    // 1. Horizontal runs.
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col <= kCols - 3; ++col) {
            int length = runLength(row, col, 0, 1);
            if (length < 3) continue;
            bool taken = false;
            for (int i = 0; i < length; ++i)
                taken = taken || elementAt(row, col + i)->marked;
            for (int i = 0; i < length; ++i)
                elementAt(row, col + i)->marked = true;
            if (length >= 4 && !taken) {
                int kind = length == 4 ? EliminateElement::COLUMN_LINE : EliminateElement::COLOUR_BOMB;
                specialHolder(row, col, 0, 1, length)->pendingEffect = kind;
            }
            for (int i = 0; i < length; ++i)
                removeObsWhenElementEliminated(row, col + i);
        }
    }
    // 2. Vertical runs.
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row <= kRows - 3; ++row) {
            int length = runLength(row, col, 1, 0);
            if (length < 3) continue;
            int alreadyMarked = 0;
            for (int i = 0; i < length; ++i)
                alreadyMarked += elementAt(row + i, col)->marked ? 1 : 0;
            for (int i = 0; i < length; ++i)
                elementAt(row + i, col)->marked = true;
            int kind = 0;
            if (length == 3 && alreadyMarked == 1) kind = EliminateElement::AREA_BOMB;
            if (length == 4 && alreadyMarked <= 1)
                kind = alreadyMarked == 0 ? EliminateElement::ROW_LINE : EliminateElement::AREA_BOMB;
            if (length >= 5 && alreadyMarked <= 1) kind = EliminateElement::COLOUR_BOMB;
            if (kind) specialHolder(row, col, 1, 0, length)->pendingEffect = kind;
            for (int i = 0; i < length; ++i)
                removeObsWhenElementEliminated(row + i, col);
        }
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
        EliminateElement* e = elementGrid[i];
        if (e && e->marked && e->effect > 0) effectRemoveElement(i / kCols, i % kCols);
    }
    // 6. Collectables never go by matches or effects.
    for (EliminateElement* e : elementGrid)
        if (e && e->canBeCollected) e->marked = false;
    // 7. Promote new specials; they stay on the board.
    for (EliminateElement* e : elementGrid) {
        if (!e || e->pendingEffect == 0 || e->effect != 0) continue;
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
        if (e && e->marked && top && top->protectElement) {
            e->marked = false;
            spared = true;
        }
    }
    if (spared) return true;
    // 9.
    for (EliminateElement* e : elementGrid)
        if (e && e->marked && e->hasSprite()) return true;
    return false;
}

bool MapLayer::recursionEliminate(int r1, int c1, int r2, int c2) {
    if (!eliminate(r1, c1, r2, c2)) return false;
    runRemovalWave();
    return true;
}

void MapLayer::runRemovalWave() {
    float wait = superEffect();
    delayFunc(wait, [this]() {
        boardBusy = false;
        afterRemoval(doEliminate());
    });
}

float MapLayer::doEliminate() {
    eliminating = true;
    float longest = 0;
    for (int i = 0; i < kCells; ++i) {
        EliminateElement* e = elementGrid[i];
        if (e && e->marked) longest = std::max(longest, e->remove());
        auto& stack = obstructionGrid[i];
        while (!stack.empty() && stack.back()->marked) {
            Obstruction* o = stack.back();
            stack.pop_back();
            o->remove();
        }
        if (e && e->effect > 0) e->refreshSp();
    }
    if (GameScene* scene = GameScene::getRunningGameScene()) scene->updateTargetInfo();
    return longest;
}
