#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/event/Touch.h"
#include "game/board/MapLayer.h"
#include "game/ui/TTHelper.h"

using namespace engine;
using namespace board;

namespace {
// Touched cell: the nearest cell centre. Rounded down, so that a touch up to a
// cell and a half past the bottom or left edge is off the board, not on its first line.
int nearestLine(float v) {
    return static_cast<int>(std::floor(v / kCellSize + 0.5f));
}
}  // namespace

bool MapLayer::onTouchBegan(Touch* touch) {
    if (touching || swapping || cascading || eliminating || boardBusy) return false;
    // A decided level takes no more moves, items or skills.
    if (events().levelFinished()) return false;
    touching = true;
    touchPos = mapNode->convertToNodeSpace(touch->getLocation());
    int row = nearestLine(touchPos.y), col = nearestLine(touchPos.x);
    if (!isArmed()) {
        touchElement(1, row, col);
        return true;
    }
    // An armed item or skill takes the touch; the rest of it selects nothing.
    swapDoneInTouch = true;
    if (armedItem != -1)
        itemTouch(static_cast<TTItem>(armedItem), row, col);
    else
        skillTouch(armedSkill, row, col);
    return true;
}

void MapLayer::onTouchMoved(Touch* touch) {
    if (swapDoneInTouch) return;
    touchPos = mapNode->convertToNodeSpace(touch->getLocation());
    touchElement(2, nearestLine(touchPos.y), nearestLine(touchPos.x));
}

void MapLayer::onTouchEnded(Touch*) {
    touching = false;
    swapDoneInTouch = false;
}

void MapLayer::deselect() {
    if (selectedElement) {
        selectedElement->selected = false;
        selectedElement->refreshSp();
    }
    selectedElement = nullptr;
}

void MapLayer::stopHintPulse() {
    for (EliminateElement* e : hintElements)
        unpulse(e);
}

void MapLayer::touchElement(int phase, int row, int col) {
    cancelGuideTip();
    restartIdleTimer();
    stopHintPulse();
    if (selectedElement) {
        if (row == selectedRow && col == selectedCol) return;
        switch (canMoveElement(selectedRow, selectedCol, row, col)) {
            case 1:
                moveElemet(selectedRow, selectedCol, row, col);
                swapDoneInTouch = true;
                return;
            case 2:
                deselect();
                touchElement(phase, row, col);  // a fresh touch: it may select this piece
                return;
            case 3:
                deselect();
                return;
            default:
                return;  // 0 or 4 keep the selection
        }
    }
    if (phase != 1) return;
    selectedRow = row;
    selectedCol = col;
    EliminateElement* e = elementAt(row, col);
    if (!e || !e->hasSprite()) return;
    Obstruction* top = topObstruction(row, col);
    if (top && !top->canThrough && !top->canMove) return;
    TTHelper::getInstance()->playButtonSound();
    selectedElement = e;
    e->selected = true;
    e->refreshSp();
}

int MapLayer::canMoveElement(int r1, int c1, int r2, int c2) const {
    auto movable = [this](int r, int c) {
        EliminateElement* e = elementAt(r, c);
        if (!e || !e->hasSprite()) return false;
        Obstruction* top = topObstruction(r, c);
        return !top || top->canThrough || top->canMove;
    };
    if (!movable(r1, c1)) return 0;
    int dr = r2 - r1, dc = c2 - c1;
    if (std::abs(dr) + std::abs(dc) != 1) return 2;
    if (!movable(r2, c2)) return 3;
    using T = Obstruction::SpecialType;
    auto wall = [this](int r, int c, T t) { return findStick(r, c, t) != nullptr; };
    bool blocked = false;
    if (dr == 1) blocked = wall(r1, c1, T::WALL_TOP) || wall(r2, c2, T::WALL_BOTTOM);
    if (dr == -1) blocked = wall(r1, c1, T::WALL_BOTTOM) || wall(r2, c2, T::WALL_TOP);
    if (dc == 1) blocked = wall(r1, c1, T::WALL_RIGHT) || wall(r2, c2, T::WALL_LEFT);
    if (dc == -1) blocked = wall(r1, c1, T::WALL_LEFT) || wall(r2, c2, T::WALL_RIGHT);
    return blocked ? 4 : 1;
}

std::vector<Swap> MapLayer::movablePairs() const {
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

float MapLayer::exchange(int r1, int c1, int r2, int c2) {
    int a = cellIndex(r1, c1), b = cellIndex(r2, c2);
    elementGrid[a]->touchMoveTo(r2, c2);
    elementGrid[b]->touchMoveTo(r1, c1);
    std::swap(elementGrid[a], elementGrid[b]);
    Obstruction* topA = topObstruction(r1, c1);
    Obstruction* topB = topObstruction(r2, c2);
    bool moveA = topA && topA->canMove, moveB = topB && topB->canMove;
    if (moveA && moveB) {
        topA->touchMoveTo(r2, c2);
        topB->touchMoveTo(r1, c1);
        std::swap(obstructionGrid[a].back(), obstructionGrid[b].back());
    } else if (moveA || moveB) {
        int from = moveA ? a : b, to = moveA ? b : a;
        Obstruction* o = obstructionGrid[from].back();
        o->touchMoveTo(to / kCols, to % kCols);
        obstructionGrid[from].pop_back();
        obstructionGrid[to].push_back(o);
    }
    return 0.2f;
}

void MapLayer::moveElemet(int r1, int c1, int r2, int c2) {
    swapping = true;
    float t = exchange(r1, c1, r2, c2);
    comboCount = 0;
    delayFunc(t, [this, r1, c1, r2, c2]() {
        deselect();
        if (recursionEliminate(r1, c1, r2, c2)) {
            swapping = false;
            events().moveUsed();
            return;
        }
        float back = exchange(r1, c1, r2, c2);
        delayFunc(back, [this]() { swapping = false; });
    });
}
