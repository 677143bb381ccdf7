#include <algorithm>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/board/BoardActions.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/services/ZOrders.h"
#include "game/ui/TTHelper.h"
#include "game/ui/TipLayer.h"

using namespace engine;
using namespace board;

namespace {
const char* kIdleKey = "afkCallback";
}

void MapLayer::restartIdleTimer() {
    scheduleOnce([this](float dt) { afkCallback(dt); }, kIdleHintDelay, kIdleKey);
}

void MapLayer::stopIdleTimer() {
    unschedule(kIdleKey);
}

bool MapLayer::haveEliminateStep() {
    static const int directions[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    for (int row = 1; row <= 9; ++row) {
        for (int col = 1; col <= 9; ++col) {
            for (const auto& d : directions) {
                int r2 = row + d[0], c2 = col + d[1];
                if (canMoveElement(row, col, r2, c2) != 1) continue;
                int a = cellIndex(row, col), b = cellIndex(r2, c2);
                std::swap(elementGrid[a], elementGrid[b]);
                bool found = quickJudgeCanEliminateByMove(row, col, r2, c2);
                std::swap(elementGrid[a], elementGrid[b]);
                if (found) return true;
            }
        }
    }
    // The scan above never swaps two cells of the outer ring, so it misses a colour bomb
    // in a corner; a bomb with a neighbour it may swap with is always a move.
    for (int i = 0; i < kCells; ++i) {
        EliminateElement* e = elementGrid[i];
        if (!e || e->effect != EliminateElement::COLOUR_BOMB) continue;
        int row = i / kCols, col = i % kCols;
        for (const auto& d : directions)
            if (canMoveElement(row, col, row + d[0], col + d[1]) == 1) {
                hintElements.assign(1, e);
                return true;
            }
    }
    return false;
}

// Counts a line of the piece's type through (row, col): down (or left) while the
// row (or column) is not 0, then up (or right) to the edge; the cell counts in both.
bool MapLayer::lineThrough(int row, int col, int dRow, int dCol) {
    EliminateElement* e = elementAt(row, col);
    int t = e ? e->type : 0;
    hintElements.clear();
    for (int r = row, c = col; (dRow ? r != 0 : c != 0) && judgeSameElementType(r, c, t);
         r -= dRow, c -= dCol)
        hintElements.push_back(elementAt(r, c));
    for (int r = row, c = col; onGrid(r, c) && judgeSameElementType(r, c, t); r += dRow, c += dCol)
        hintElements.push_back(elementAt(r, c));
    if (static_cast<int>(hintElements.size()) - 1 >= 3) {
        hintElements.erase(hintElements.begin());
        return true;
    }
    return false;
}

bool MapLayer::quickJudgeCanEliminateByMove(int r1, int c1, int r2, int c2) {
    EliminateElement* first = elementAt(r1, c1);
    if (!first || !first->hasSprite()) return false;
    if (lineThrough(r1, c1, 1, 0) || lineThrough(r1, c1, 0, 1)) return true;
    if (lineThrough(r2, c2, 1, 0) || lineThrough(r2, c2, 0, 1)) return true;
    hintElements.clear();
    EliminateElement* second = elementAt(r2, c2);
    if (first->effect == EliminateElement::COLOUR_BOMB) {
        hintElements.push_back(first);
        return true;
    }
    if (second && second->effect == EliminateElement::COLOUR_BOMB) {
        hintElements.push_back(second);
        return true;
    }
    if (second && first->effect > 0 && second->effect > 0) {
        hintElements.push_back(first);
        hintElements.push_back(second);
        return true;
    }
    return false;
}

bool MapLayer::canReload(int row, int col) const {
    EliminateElement* e = elementAt(row, col);
    if (!e || !e->hasSprite() || e->giftType != EliminateElement::NONE || e->type == 0 || e->effect >= 1)
        return false;
    for (Obstruction* o : obstructionGrid[cellIndex(row, col)])
        if (o->getLocalZOrder() >= 101) return false;  // drawn over the piece: it pins it
    return true;
}

void MapLayer::reshuffle() {
    // Some boards can never offer a move (too few pieces that may be dealt again);
    // dealing forever would freeze the game, so give up after a fair number of tries.
    constexpr int kMaxDeals = 100;
    int deals = 0;
    do {
        if (++deals > kMaxDeals) {
            log("board: no move possible after %d reshuffles; the board stays as dealt", kMaxDeals);
            break;
        }
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kCols; ++col) {
                if (!canReload(row, col)) continue;
                int id = getRdElementIDCanCreate();
                int index = cellIndex(row, col);
                elementGrid[index]->removeFromParent();
                EliminateElement* fresh =
                    EliminateElement::createElement(id, id, row, col, 0, false, EliminateElement::NONE);
                elementGrid[index] = fresh;
                mapNode->addChild(fresh, fresh->getLocalZOrder());
                fresh->setScale(0);
                fresh->runAction(EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f));
            }
        }
    } while (!haveEliminateStep());
    events().sound("swap_element");
}

float MapLayer::reloadElement(bool withTip) {
    if (!withTip) {
        reshuffle();
        return 1.0f;
    }
    const std::string& text = TTDataManager::getInstance()->texts["no_element_can_be_eliminated"];
    RefPtr<MapLayer> self(this);
    // Closed early (the back key), the tip still reshuffles: the board has no move without it.
    auto shuffle = [self]() { self->reshuffle(); };
    TipLayer* tip = TipLayer::create(text, shuffle, shuffle, 3.0f);
    if (!tip) {
        reshuffle();
        return 1.0f;
    }
    tip->setTextScale(0.8f);
    for (engine::Node* button :
         {static_cast<engine::Node*>(tip->sure), static_cast<engine::Node*>(tip->closeButton)})
        if (button) button->setVisible(false);
    if (Node* overlay = events().overlay())
        overlay->addChild(tip, z_order::kDialog);
    else
        addChild(tip, z_order::kDialog);
    return 4.0f;
}

bool MapLayer::isOnBoard(const EliminateElement* e) const {
    return e && std::find(elementGrid.begin(), elementGrid.end(), e) != elementGrid.end();
}

// Hint and guide lists may outlive pieces that a later move took off the
// board, so they only touch pieces still on it.
void MapLayer::pulse(EliminateElement* e) {
    if (!isOnBoard(e) || !e->hasSprite()) return;
    auto* grow = Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f));
    auto* tint = Sequence::create(TintTo::create(0.5f, Color3B(255, 255, 255)),
                                  TintTo::create(0.5f, Color3B(100, 100, 100)));
    e->sprite->runAction(RepeatForever::create(Spawn::create(grow, tint)));
}

void MapLayer::unpulse(EliminateElement* e) {
    if (!isOnBoard(e) || !e->hasSprite()) return;
    e->sprite->stopAllActions();
    e->sprite->setScale(1.0f);
    e->sprite->setColor(Color3B::white());
}

void MapLayer::afkCallback(float) {
    if (hintElements.empty()) haveEliminateStep();
    if (guideShown) return;
    for (EliminateElement* e : hintElements)
        pulse(e);
}

void MapLayer::guideTip() {
    if (guideShown) return;
    guideShown = true;
    // An idle hint that came while the tutorial was up would show a second, other move.
    for (EliminateElement* e : hintElements)
        unpulse(e);
    for (EliminateElement* e : guideElements)
        pulse(e);
    // Under the level's dialogs: a pause opened during the tutorial hides the hand.
    if (isOnBoard(guideFrom) && isOnBoard(guideTo))
        TTHelper::getInstance()->addGuideTouchHand(mapNode->convertToWorldSpace(guideFrom->getPosition()),
                                                   mapNode->convertToWorldSpace(guideTo->getPosition()),
                                                   events().overlay(), BoardEvents::kOverBoardZOrder);
}

void MapLayer::cancelGuideTip() {
    if (!guideShown) return;
    guideShown = false;
    TTHelper::getInstance()->removeGuideTouchHand();
    for (EliminateElement* e : guideElements)
        unpulse(e);
}
