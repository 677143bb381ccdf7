/*
 * Refills the board after a removal and carries the move on to its end. down() works in passes, in
 * which a piece moves at most one cell; downOnce picks the source of an empty cell and
 * moveFromSource shifts the piece, then refills the source in turn. afterRemoval, afterFall and
 * endOfMove form a chain of timed callbacks: a new match ends the chain early, and otherwise the
 * level is told that the board has settled. maxElementStep links the two halves, as it numbers the
 * passes and sets how long the chain waits for the fall.
 */
#include <cstdio>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/board/BoardActions.h"
#include "game/board/MapLayer.h"

using namespace engine;
using namespace board;

// The wait is an action of this layer: the caller goes on at once and fn runs later.
void MapLayer::delayFunc(float seconds, const std::function<void()>& fn) {
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(fn)));
}

int MapLayer::getRdElementIDCanCreate() const {
    return elementIdForDraw(ProcessRandom::next() % 100 + 1);
}

// The properties e_1 to e_9 are weights, added up until the sum reaches the draw. With e_1 = 30,
// e_2 = 50 and no others, draws 1 to 30 give 1, 31 to 80 give 2, and 81 to 100 fall through to 1.
int MapLayer::elementIdForDraw(long r) const {
    long sum = 0;
    for (int i = 1; i <= 9; ++i) {
        auto it = elementProps.find("e_" + std::to_string(i));
        sum += it == elementProps.end() ? 0 : it->second.asInt();
        if (sum >= r) return i;
    }
    return 1;
}

void MapLayer::down() {
    // Passes count from 1, so a stamp of 0 lets every piece move in the first one.
    for (EliminateElement* e : elementGrid)
        if (e) e->lastMoveStep = 0;
    maxElementStep = 0;
    for (;;) {
        std::vector<int> empty;
        for (int i = 0; i < kCells; ++i) {
            EliminateElement* e = elementGrid[i];
            if (e && !e->hasSprite() && takesFall(i / kCols, i % kCols)) empty.push_back(i);
        }
        somethingMoved = false;
        // The closing pass, which finds nothing to do, is counted too. Two gaps in a column fed by
        // a creator: pass 1 fills the upper, pass 2 the lower, pass 3 finds none, and the result
        // is 3.
        ++maxElementStep;
        if (empty.empty()) return;
        for (int i : empty)
            downOnce(i / kCols, i % kCols);
        // Cells that nothing can reach stay empty; without this exit they would keep the loop
        // running.
        if (!somethingMoved) return;
    }
}

bool MapLayer::takesFall(int row, int col) const {
    if (!elementAt(row, col)) return false;
    Obstruction* top = topObstruction(row, col);
    return !top || top->canThrough;
}

// Finds the cells that new pieces can reach, starting from those under a creator. Cells are only
// ever added, so the loop must end. Rows are scanned from the bottom up, so a straight column
// gains one cell a round: row 9 under its creator first, then row 8.
std::array<bool, kCells> MapLayer::refillableCells() const {
    std::array<bool, kCells> fed{};
    auto fedAt = [&](int row, int col) { return onGrid(row, col) && fed[cellIndex(row, col)]; };
    // Takes the sources in downOnce's order. A cell that can be fed from straight above counts on
    // that source alone, because downOnce tries no slide for it.
    auto fills = [&](int row, int col) {
        if (WarpGate* exit = findWarpGate(row, col, WarpGate::EXIT)) {
            auto [srcRow, srcCol] = exit->entryCell;
            return fedAt(srcRow, srcCol) && canGivePiece(srcRow, srcCol);
        }
        Obstruction* above = topObstruction(row + 1, col);
        if (above && above->specialType == Obstruction::CREATOR) return true;
        if (canFallStraight(row, col)) return fedAt(row + 1, col);
        return (canSlideFrom(row, col, 1) && fedAt(row + 1, col + 1)) ||
               (canSlideFrom(row, col, -1) && fedAt(row + 1, col - 1));
    };
    // A cell joins once one of its sources is refilled; repeat until none joins.
    for (bool joined = true; joined;) {
        joined = false;
        for (int i = 0; i < kCells; ++i)
            if (!fed[i] && takesFall(i / kCols, i % kCols) && fills(i / kCols, i % kCols))
                fed[i] = joined = true;
    }
    return fed;
}

// Asks whether the cell would let a piece go, not whether it holds one. An empty cell passes, so
// the cell below waits for it instead of taking a slide.
bool MapLayer::canGivePiece(int row, int col) const {
    if (!elementAt(row, col)) return false;
    Obstruction* top = topObstruction(row, col);
    return !top || top->canThrough || top->canDown;
}

bool MapLayer::canFallStraight(int row, int col) const {
    using T = Obstruction::SpecialType;
    // The wall between two cells may belong to either of them, so both are asked. An entry gate's
    // piece goes to its exit, not to the cell below.
    return canGivePiece(row + 1, col) && !findStick(row, col, T::WALL_TOP) &&
           !findStick(row + 1, col, T::WALL_BOTTOM) && !findWarpGate(row + 1, col, WarpGate::ENTRY);
}

bool MapLayer::canSlideFrom(int row, int col, int side) const {
    using T = Obstruction::SpecialType;
    // The slide is checked as a step down and then sideways. Into (4, 5) with side 1, the piece
    // comes from (5, 6), past the edge between (5, 6) and (4, 6), then the edge between (4, 6) and
    // (4, 5).
    int srcRow = row + 1, srcCol = col + side;
    if (!canGivePiece(srcRow, srcCol)) return false;
    if (side == 1 && (findStick(row, col, T::WALL_RIGHT) || findStick(row, col + 1, T::WALL_LEFT)))
        return false;
    if (side == -1 && (findStick(row, col, T::WALL_LEFT) || findStick(row, col - 1, T::WALL_RIGHT)))
        return false;
    if (findStick(row, col + side, T::WALL_TOP)) return false;
    if (findStick(srcRow, srcCol, T::WALL_BOTTOM)) return false;
    return findWarpGate(srcRow, srcCol, WarpGate::ENTRY) == nullptr;
}

void MapLayer::downOnce(int row, int col) {
    EliminateElement* here = elementAt(row, col);
    // Besides covering calls for a source that kept its piece, this skips cells of down()'s list
    // that an earlier call in the same pass has already filled.
    if (!here || here->hasSprite()) return;
    using T = Obstruction::SpecialType;

    // 1. An exit gate fills only from its entry gate.
    if (WarpGate* exit = findWarpGate(row, col, WarpGate::EXIT)) {
        // Returns even when the entry has nothing to give, so no creator or neighbour ever fills
        // an exit.
        auto [srcRow, srcCol] = exit->entryCell;
        if (onGrid(srcRow, srcCol) && canGivePiece(srcRow, srcCol)) moveFromSource(srcRow, srcCol, row, col);
        return;
    }
    // 2. A creator above makes a new piece.
    Obstruction* above = topObstruction(row + 1, col);
    if (above && above->specialType == T::CREATOR) {
        EliminateElement* made;
        if (nextSpawnCollectable) {
            made = EliminateElement::createElement(EliminateElement::kCollectableId, 0, row + 1, col, 0, true,
                                                   EliminateElement::NONE);
            nextSpawnCollectable = false;
        } else {
            int id = getRdElementIDCanCreate();
            made = EliminateElement::createElement(id, id, row + 1, col, 0, false, EliminateElement::NONE);
        }
        here->removeFromParent();
        elementGrid[cellIndex(row, col)] = made;
        made->setVisible(false);
        mapNode->addChild(made, made->getLocalZOrder());
        // Stamped like a moved piece, so it cannot move again in the pass that made it.
        made->lastMoveStep = maxElementStep;
        made->delayMove(maxElementStep - 1);
        made->moveTo(row, col);
        somethingMoved = true;
        return;
    }
    // 3. Straight down from the cell above.
    if (canFallStraight(row, col)) {
        moveFromSource(row + 1, col, row, col);
        return;
    }
    // 4. A diagonal slide, from a random side first.
    int d = (ProcessRandom::next() % 2) ? 1 : -1;
    if (canSlideFrom(row, col, d))
        moveFromSource(row + 1, col + d, row, col);
    else if (canSlideFrom(row, col, -d))
        moveFromSource(row + 1, col - d, row, col);
}

void MapLayer::moveFromSource(int srcRow, int srcCol, int row, int col) {
    // A piece leaving an entry gate lands on the gate's exit cell, whatever target was passed.
    if (WarpGate* entry = findWarpGate(srcRow, srcCol, WarpGate::ENTRY)) {
        row = entry->exitCell.row;
        col = entry->exitCell.col;
        if (!onGrid(row, col) || !elementAt(row, col)) return;
    }
    int src = cellIndex(srcRow, srcCol), dst = cellIndex(row, col);
    EliminateElement* piece = elementGrid[src];
    auto carryObstacle = [&](Obstruction* o) {
        o->moveTo(row, col);
        obstructionGrid[src].pop_back();
        obstructionGrid[dst].push_back(o);
    };
    bool pieceStays = piece->hasSprite();
    // The stamp limits a piece to one cell a pass, though the recursion may come to it again.
    if (piece->hasSprite() && piece->lastMoveStep < maxElementStep && !elementGrid[dst]->hasSprite()) {
        pieceStays = false;
        piece->lastMoveStep = maxElementStep;
        piece->delayMove(maxElementStep - 1);
        piece->moveTo(row, col);
        elementGrid[dst]->removeFromParent();
        elementGrid[dst] = piece;
        EliminateElement* emptyPiece =
            EliminateElement::createElement(0, 0, srcRow, srcCol, 0, false, EliminateElement::NONE);
        elementGrid[src] = emptyPiece;
        mapNode->addChild(emptyPiece, emptyPiece->getLocalZOrder());
        somethingMoved = true;
        Obstruction* top = topObstruction(srcRow, srcCol);
        // A colour changer travels only with a piece that moves, while other falling obstacles may
        // also leave an empty cell. The top is read again below because this one may just have
        // gone.
        if (top && top->canDown && top->id == Obstruction::kColourChangerId) carryObstacle(top);
    }
    // A falling obstacle goes with its piece or on its own, never off a piece that stays:
    // one that has moved in this pass already keeps its lock.
    Obstruction* top = topObstruction(srcRow, srcCol);
    if (top && top->canDown && top->id != Obstruction::kColourChangerId && !pieceStays) {
        carryObstacle(top);
        // An obstacle that fell alone also counts as movement, or down() could stop before it has
        // landed.
        somethingMoved = true;
    }
    // Refills the source within the same pass, so a whole column shifts down by one cell together.
    downOnce(srcRow, srcCol);
}

// The order matters: showComboWord picks from this list by index, 0 to 5.
std::vector<std::string> MapLayer::comboWordPictures() {
    return {"GameLayer/combo_word_3.png", "GameLayer/combo_word_5.png",  "GameLayer/combo_word_7.png",
            "GameLayer/combo_word_9.png", "GameLayer/combo_word_12.png", "GameLayer/combo_word_16.png"};
}

float MapLayer::showComboWord() {
    if (levelState == LevelState::TARGETS_MET || levelState == LevelState::LOST) return 0;
    log("combo %d", comboCount);
    // Whole division: 11 gives 1 and shows nothing, 13 gives 2 and shows the first word. The
    // quotient replaces the count.
    int w = comboCount / 6;
    comboCount = w;
    if (w <= 1) return 0;
    events().comboShown(w);
    const char* sound = w <= 3 ? "Good" : w <= 5 ? "Great" : w <= 7 ? "Perfect" : "Unbelievable";
    // The longest cascades get bigger words than the four every cascade can reach.
    int picture = w <= 3 ? 0 : w <= 5 ? 1 : w <= 7 ? 2 : w <= 11 ? 3 : w <= 15 ? 4 : 5;
    events().sound(sound);
    const std::string file = comboWordPictures()[picture];
    // Over the board but under the dialogs: the extra-moves offer may open while it grows.
    Node* host = events().overlay();
    if (!host) return 1.0f;
    Sprite* word = Sprite::create(file);
    Size visible = Director::getInstance()->getVisibleSize();
    Vec2 origin = Director::getInstance()->getVisibleOrigin();
    word->setPosition(
        host->convertToNodeSpace(Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2)));
    word->setScale(0);
    host->addChild(word, BoardEvents::kOverBoardZOrder);
    word->runAction(Sequence::create(EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f),
                                     Spawn::create(FadeTo::create(0.5f, 0), ScaleTo::create(0.5f, 2.0f)),
                                     RemoveSelf::create()));
    return 1.0f;
}

// The sequence after a wave's removal --------------------------------------

void MapLayer::afterRemoval(float removalTime) {
    delayFunc(removalTime, [this]() {
        // Cleared before the fall starts; cascading then marks the board as moving until
        // endOfMove.
        eliminating = false;
        down();
        cascading = true;
        stopIdleTimer();
        delayFunc(maxElementStep * kPassTime + kPassTime, [this]() { afterFall(); });
    });
}

void MapLayer::afterFall() {
    comboCount += 1;
    float t = doSpecialFunc(1);
    delayFunc(t, [this]() {
        // A new wave takes over from here, so the word and the end of the move wait for the last
        // fall.
        if (recursionEliminate(-1, -1, -1, -1)) return;
        showComboWord();
        float t2 = doSpecialFunc(2);
        delayFunc(t2, [this]() { endOfMove(); });
    });
}

void MapLayer::collectionLanded() {
    // One that lands after the wait gave up on it finds the count already cleared.
    if (collectionsInFlight > 0 && --collectionsInFlight == 0) resumeAfterCollections();
}

void MapLayer::resumeAfterCollections() {
    if (!endWaitsForCollection) return;
    // Cleared first, so of the last landing and the timeout in endOfMove, the second finds nothing
    // to resume.
    endWaitsForCollection = false;
    delayFunc(maxElementStep * kPassTime + kPassTime, [this]() { afterFall(); });
}

void MapLayer::endOfMove() {
    if (collectionsInFlight > 0) {
        endWaitsForCollection = true;  // still cascading: the board takes no touch meanwhile
        // A collection takes 0.4 s; one whose piece lost its actions must not hold the board.
        delayFunc(1.0f, [this]() {
            if (!endWaitsForCollection) return;
            log("board: a collection never landed; the move ends without it");
            // Must be zero before resuming, or the next endOfMove would wait again for the same
            // collections.
            collectionsInFlight = 0;
            resumeAfterCollections();
        });
        return;
    }
    // Asked again because doSpecialFunc(2) ran after the last search for matches.
    if (recursionEliminate(-1, -1, -1, -1)) return;
    // The level decides levelState when the board settles, so the branches below must come after
    // this call.
    events().boardSettled();
    if (levelState == LevelState::PLAYING && !haveEliminateStep()) {
        float t = reloadElement(true);
        delayFunc(t, [this]() {
            cascading = false;
            restartIdleTimer();
            // The pieces dealt anew may already match.
            recursionEliminate(-1, -1, -1, -1);
        });
        return;
    }
    cascading = false;
    if (levelState == LevelState::PLAYING)
        restartIdleTimer();
    else if (levelState == LevelState::TARGETS_MET)
        endOfLevelBonus();
}
