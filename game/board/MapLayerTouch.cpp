#include <cmath>

#include "engine/event/Touch.h"
#include "game/board/MapLayer.h"
#include "game/ui/TTHelper.h"

using namespace engine;
using namespace board;

namespace {
// Touched cell: the nearest cell centre. Rounded down, so that a touch up to a
// cell and a half past the bottom or left edge is off the board, not on its first line.
int nearestLine(float v) {
    // A touch 0.6 of a cell below the first centre gives floor(-0.1) = -1, which is off the board;
    // a plain cast would give 0.
    return static_cast<int>(std::floor(v / kCellSize + 0.5f));
}
}  // namespace

bool MapLayer::onTouchBegan(Touch* touch) {
    if (!canTouchMap()) return false;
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
    // One touch makes at most one swap; sliding on over further cells does nothing until the
    // finger lifts.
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
    if (!e || !rules.state.holdsPiece(row, col)) return;
    const board::Obstacle* top = rules.state.top(row, col);
    if (top && !top->canThrough && !top->canMove) return;
    TTHelper::getInstance()->playButtonSound();
    selectedElement = e;
    e->selected = true;
    e->refreshSp();
}
