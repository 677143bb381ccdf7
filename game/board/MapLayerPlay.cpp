// What the rules did, shown by the nodes: each event moves, makes, changes or removes the
// nodes of the cells it names, so the nodes always show the rules' board.
#include <algorithm>

#include "engine/base/Log.h"
#include "game/board/BoardActions.h"
#include "game/board/MapLayer.h"

using namespace engine;
using namespace board;

// The uid ties the node to its piece in the rules, and hintsFromRules searches by it. The node is
// added to the map here, but the caller must put it in elementGrid.
EliminateElement* MapLayer::makePieceNode(const Piece& p, int row, int col) {
    EliminateElement* e =
        EliminateElement::createElement(p.id, p.type, row, col, p.effect, p.canBeCollected, p.giftType);
    e->uid = p.uid;
    mapNode->addChild(e, e->getLocalZOrder());
    return e;
}

// Swaps, falls and reshuffles use grid entries without a null check, so a vacated cell gets a node
// made from a default piece instead of null. The old entry is overwritten, not removed: the caller
// must already have moved or detached it.
void MapLayer::putEmptyPiece(int cell) {
    elementGrid[cell] = makePieceNode(Piece{}, cell / kCols, cell % kCols);
}

// Copies what the rules hold now, not what the event carried. refreshSp comes last, once the node
// has its new values.
void MapLayer::showPiece(int cell) {
    EliminateElement* e = elementGrid[cell];
    const Piece& p = rules.state.pieces[cell];
    if (!e) return;
    e->id = p.id;
    e->type = p.type;
    e->effect = p.effect;
    e->pendingEffect = p.pendingEffect;
    e->marked = p.marked;
    e->canBeCollected = p.canBeCollected;
    e->giftType = p.giftType;
    e->lastMoveStep = p.lastMoveStep;
    e->refreshSp();
}

// Searches by uid because the obstacle need not be the top one. It leaves the stack but stays in
// the scene, so the caller must push it onto another stack or remove it. An unknown uid gives
// null, and the callers then skip the event.
Obstruction* MapLayer::takeObstacleNode(int cell, int uid) {
    auto& stack = obstructionGrid[cell];
    auto it = std::find_if(stack.begin(), stack.end(), [uid](const Obstruction* o) { return o->uid == uid; });
    if (it == stack.end()) return nullptr;
    Obstruction* o = *it;
    stack.erase(it);
    return o;
}

// Cells arrive as single indices, with e.a the source and e.b the target of a move; dividing by
// kCols gives the row and the remainder the column. Events must be handled in the order they come,
// since each relies on the grid the earlier ones left.
void MapLayer::handle(BoardRules&, const BoardEvent& e) {
    switch (e.kind) {
        case BoardEvent::PIECES_SWAPPED:
            // Both moves start before the entries are exchanged, while each index still leads to
            // the piece that stood there.
            elementGrid[e.a]->touchMoveTo(e.b / kCols, e.b % kCols);
            elementGrid[e.b]->touchMoveTo(e.a / kCols, e.a % kCols);
            std::swap(elementGrid[e.a], elementGrid[e.b]);
            break;
        case BoardEvent::OBSTACLE_CARRIED:
            if (Obstruction* o = takeObstacleNode(e.a, e.uid)) {
                o->touchMoveTo(e.b / kCols, e.b % kCols);
                obstructionGrid[e.b].push_back(o);
            }
            break;
        case BoardEvent::MOVE_USED:
            events().moveUsed();
            break;
        case BoardEvent::BOMB_STRIKES:
            playBombStrikes(e);
            break;
        case BoardEvent::PIECE_REMOVED:
            playRemoval(e);
            break;
        case BoardEvent::GIFT_GRANTED:
            grantGift(e);
            break;
        case BoardEvent::OBSTACLE_REMOVED:
            if (Obstruction* o = takeObstacleNode(e.a, e.uid)) o->remove();
            break;
        case BoardEvent::PIECE_CHANGED:
            showPiece(e.a);
            break;
        case BoardEvent::PASS_REMOVED:
            // Closes a pass: playRemoval has summed the places of its pieces, and their mean is
            // where the points appear. Two pieces at x 64 and x 192 give x 128. Sum and count
            // restart from zero, or the next pass would include these pieces.
            events().passRemoved(
                _passPieces, _passPieces > 0 ? mapNode->convertToWorldSpace(_passSum / _passPieces) : Vec2());
            _passSum = Vec2();
            _passPieces = 0;
            break;
        case BoardEvent::PIECE_FELL:
        case BoardEvent::PIECE_MADE:
            playFall(e);
            break;
        case BoardEvent::OBSTACLE_FELL:
            if (Obstruction* o = takeObstacleNode(e.a, e.uid)) {
                o->moveTo(e.b / kCols, e.b % kCols);
                obstructionGrid[e.b].push_back(o);
            }
            break;
        case BoardEvent::COLOUR_CHANGED:
            playColourChange(e.a);
            break;
        case BoardEvent::MONSTER_JUMPED:
            if (Obstruction* o = takeObstacleNode(e.a, e.uid)) {
                // The stack changes at once, whatever the animation does, so lookups find the
                // obstacle on its new cell while it is still jumping.
                obstructionGrid[e.b].push_back(o);
                if (auto* monster = dynamic_cast<JumpMonster*>(o)) monster->jumpTo(e.b / kCols, e.b % kCols);
            }
            break;
        case BoardEvent::COLLECTION_STARTED:
            playCollection(e);
            break;
        case BoardEvent::COMBO:
            playComboWord(e.value);
            break;
        case BoardEvent::SETTLED:
            events().boardSettled();
            break;
        case BoardEvent::RESHUFFLE_TIP:
            showReshuffleTip();
            break;
        case BoardEvent::RESHUFFLED:
            playReshuffle(e);
            break;
        case BoardEvent::IDLE_TIMER:
            // Any value but 0 starts the wait afresh; 0 stops it.
            if (e.value)
                restartIdleTimer();
            else
                stopIdleTimer();
            break;
        case BoardEvent::ITEM_USED:
            events().itemUsed(static_cast<TTItem>(e.value));
            break;
        case BoardEvent::STRIKE_DONE:
            events().strikeDone();
            break;
        case BoardEvent::BONUS_STARTED:
            events().bonusStarted();
            break;
        case BoardEvent::BONUS_FLIGHT:
            playBonusFlight(e);
            break;
        case BoardEvent::BONUS_MOVE_CONVERTED:
            playBonusLanding(e.a);
            break;
        case BoardEvent::BONUS_ENDED:
            events().bonusEnded();
            break;
        case BoardEvent::SOUND:
            events().sound(e.key);
            break;
    }
}

void MapLayer::playRemoval(const BoardEvent& e) {
    EliminateElement* piece = elementGrid[e.a];
    if (!piece) return;
    // The node shows the piece as it went: the level counts it by its id.
    piece->id = e.id;
    piece->type = e.type;
    piece->effect = e.effect;
    // Value 0 is a removal that counts for the pass's points; other values mean a collection,
    // which adds nothing to them. The position is read before remove() starts.
    if (e.value == 0) {
        _passSum += piece->getPosition();
        ++_passPieces;
    }
    piece->remove();
    // After a plain removal the node stays in the grid, so the cell is never null; the next piece
    // to fall there replaces it.
    if (e.value == 0) return;
    // A collection: the piece went into the collector, its cell has nothing in it.
    piece->removeFromParent();
    putEmptyPiece(e.a);
}

// Handles both a piece that falls and one newly made. The grid takes the final position at once,
// and the node catches up by animation.
void MapLayer::playFall(const BoardEvent& e) {
    EliminateElement* piece;
    if (e.kind == BoardEvent::PIECE_MADE) {
        // The rules already hold the new piece at its target, so its data is read from e.b, while
        // the node starts at e.a. It begins hidden, so it does not show before its turn to fall.
        piece = makePieceNode(rules.state.pieces[e.b], e.a / kCols, e.a % kCols);
        piece->setVisible(false);
    } else {
        piece = elementGrid[e.a];
        // The piece must be picked up first, because this overwrites the source entry.
        putEmptyPiece(e.a);
    }
    // What still lies at the target is a placeholder or the node of a removed piece; without this
    // it would stay in the scene with no grid entry pointing to it.
    elementGrid[e.b]->removeFromParent();
    elementGrid[e.b] = piece;
    piece->lastMoveStep = e.value;
    // The value is the step in which the piece moves, counted from 1: step 1 starts with no delay,
    // step 3 waits for two steps.
    piece->delayMove(e.value - 1);
    piece->moveTo(e.b / kCols, e.b % kCols);
}

// Only the animation, 0.2 seconds to the collector and 0.2 to shrink. The grid is left alone;
// playRemoval empties the cell when the piece's removal is reported.
void MapLayer::playCollection(const BoardEvent& e) {
    EliminateElement* piece = elementGrid[e.a];
    if (!piece) return;
    piece->runAction(Sequence::create(MoveTo::create(0.2f, cellCentre(e.b / kCols, e.b % kCols)),
                                      ScaleTo::create(0.2f, 0)));
}

// The rules have dealt the new pieces already, so each listed cell just gets a new node in place
// of the old one. Cells not listed keep theirs.
void MapLayer::playReshuffle(const BoardEvent& e) {
    if (e.value > 0) log("board: no move possible after %d reshuffles; the board stays as dealt", e.value);
    for (int cell : e.cells) {
        elementGrid[cell]->removeFromParent();
        EliminateElement* fresh = makePieceNode(rules.state.pieces[cell], cell / kCols, cell % kCols);
        elementGrid[cell] = fresh;
        // Starts at nothing and springs up to full size within a second.
        fresh->setScale(0);
        fresh->runAction(EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f));
    }
}

// The last entry is the top. Handlers push arriving obstacles at the end, so a newcomer lies over
// what was there.
Obstruction* MapLayer::topObstruction(int row, int col) const {
    if (!onGrid(row, col)) return nullptr;
    const auto& stack = obstructionGrid[cellIndex(row, col)];
    return stack.empty() ? nullptr : stack.back();
}

// Gates are told apart by class and gateType, so a cell may hold gates of different types; the
// lowest match is returned.
WarpGate* MapLayer::findWarpGate(int row, int col, WarpGate::GateType gateType) const {
    if (!onGrid(row, col)) return nullptr;
    for (Obstruction* o : obstructionGrid[cellIndex(row, col)]) {
        auto* gate = dynamic_cast<WarpGate*>(o);
        if (gate && gate->gateType == gateType) return gate;
    }
    return nullptr;
}

// Searches from the bottom up, so with several of the same type the lowest is returned.
Obstruction* MapLayer::findStick(int row, int col, Obstruction::SpecialType type) const {
    if (!onGrid(row, col)) return nullptr;
    for (Obstruction* o : obstructionGrid[cellIndex(row, col)])
        if (o->specialType == type) return o;
    return nullptr;
}
