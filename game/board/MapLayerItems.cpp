#include "game/board/MapLayer.h"
#include "game/data/ItemManager.h"

using namespace engine;
using namespace board;

namespace {
// The board items that wait for a cell.
bool needsCell(TTItem item) {
    return item == TTItem::TALISMAN || item == TTItem::BOMB || item == TTItem::SHOVEL;
}
}  // namespace

bool MapLayer::levelDecided() const {
    return levelState == LevelState::TARGETS_MET || levelState == LevelState::LOST ||
           events().levelFinished();
}

bool MapLayer::useItem(TTItem item, std::function<void()> onDone, std::function<void()> onFail) {
    // A second item would be consumed and take the armed one's place.
    if (isArmed() || levelDecided()) return false;
    WeakPtr<MapLayer> self(this);
    auto used = [self, item, onDone = std::move(onDone)]() {
        if (MapLayer* board = self.get()) board->itemUsed(item, onDone);
    };
    ItemManager::getInstance()->useItem(item, 1, std::move(used), std::move(onFail));
    return true;
}

void MapLayer::itemUsed(TTItem item, const std::function<void()>& onDone) {
    if (onDone) onDone();
    levelState = LevelState::PLAYING;  // out of moves and given more: play goes on
    events().itemUsed(item);
    if (!haveEliminateStep()) {
        boardBusy = true;
        delayFunc(reloadElement(true), [this]() {
            boardBusy = false;
            restartIdleTimer();
            recursionEliminate(-1, -1, -1, -1);
        });
    } else {
        restartIdleTimer();
    }
    if (!needsCell(item)) return;
    deselect();
    armedItem = static_cast<int>(item);
}

bool MapLayer::armSkill(int skill) {
    if (isArmed() || levelDecided()) return false;
    deselect();
    armedSkill = skill;
    return true;
}

void MapLayer::markStrike(int row, int col) {
    if (!onGrid(row, col)) return;
    EliminateElement* e = elementAt(row, col);
    if (e && e->hasSprite() && !e->canBeCollected) e->marked = true;
    Obstruction* top = topObstruction(row, col);
    if (top && top->eliminateType != BREAK_NEVER) top->marked = true;
}

void MapLayer::startStrikeWave() {
    if (recursionEliminate(-1, -1, -1, -1)) return;
    // A shovel on a stack over an empty cell marks no piece, and a wave started
    // only by pieces would leave the stack standing, marked, until some later match.
    if (obstacleMarked()) runRemovalWave();
}

void MapLayer::disarm() {
    armedItem = armedSkill = -1;
    events().strikeDone();
}

void MapLayer::itemTouch(TTItem item, int row, int col) {
    if (levelDecided()) return;
    restartIdleTimer();
    stopHintPulse();
    EliminateElement* touched = elementAt(row, col);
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
            if (!touched->hasSprite() || touched->type == 0) return;
            int t = touched->type;
            for (int i = 0; i < kCells; ++i) {
                if (!judgeSameElementType(i / kCols, i % kCols, t)) continue;
                elementGrid[i]->marked = true;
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

void MapLayer::skillTouch(int skill, int row, int col) {
    if (skill != 2 || levelDecided()) return;
    restartIdleTimer();
    stopHintPulse();
    if (!elementAt(row, col)) return;  // off the board: still armed
    markStrike(row, col);
    for (int d : {-1, 1}) {
        markStrike(row + d, col);
        markStrike(row, col + d);
    }
    startStrikeWave();
    disarm();
}
