#include "game/board/Obstruction.h"

#include <cstdio>
#include <utility>

#include "engine/action/Animate.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "game/board/BoardActions.h"
#include "game/board/BoardGeometry.h"
#include "game/board/MapLayer.h"
#include "game/board/MoveEvaluation.h"

using namespace engine;
using namespace board;

namespace {
std::string obstaclePicture(int id) {
    char name[64];
    if (id == Obstruction::kColourChangerId)
        std::snprintf(name, sizeof name, "obstruction/ob_%d_1.png", id);
    else
        std::snprintf(name, sizeof name, "obstruction/ob_%d.png", id);
    return name;
}

constexpr int kRemovalFrames = 3;

std::string removalFrame(int n, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "effect/remove_ani_%d_%d.png", n, frame);
    return name;
}

// A pop-in: scale 0 to 1 with an elastic ease.
void popIn(Node* node, float seconds) {
    node->setScale(0);
    node->runAction(EaseElasticOut::create(ScaleTo::create(seconds, 1.0f), 0.3f));
}
}  // namespace

Obstruction* Obstruction::create(const ObstructionDef& def) {
    auto* o = new Obstruction();
    return autoreleased(o, o->init(def));
}

bool Obstruction::init(const ObstructionDef& def) {
    if (!Node::init()) return false;
    id = def.id;
    row = def.cell.row;
    col = def.cell.col;
    eliminateType = def.eliminateType;
    canThrough = def.canThrough;
    canMove = def.canMove;
    canEliminatedByEffect = def.canEliminatedByEffect;
    protectElement = def.protectElement;
    specialType = def.specialType;
    stopElement = def.stopElement;
    canDown = def.canDown;
    marked = moving = false;
    specialFunc = nullptr;
    removeCallback = nullptr;
    sprite = Sprite::create(obstaclePicture(id));
    addChild(sprite, 0);
    setPosition(cellCentre(row, col));
    setLocalZOrder(def.zorder);
    if (id == kColourChangerId) {
        specialFunc = [this](int phase) {
            if (phase != 2) return 0.f;
            MapLayer* board = boardOf(this);
            EliminateElement* piece = board ? board->elementAt(row, col) : nullptr;
            if (!piece || !piece->hasSprite() || piece->effect != 0) return 0.f;
            int newId = board->getRdElementIDCanCreate();
            piece->changeType(newId, newId);
            popIn(piece, 0.8f);
            sprite->setTexture(obstaclePicture(id));
            popIn(sprite, 0.8f);
            return 0.f;
        };
    }
    return true;
}

bool Obstruction::canBreak() const {
    if (canEliminatedByEffect) return true;
    for (auto [dRow, dCol] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (matchBreaksObstacle(dRow, dCol, eliminateType)) return true;
    return false;
}

int Obstruction::removalFramesId() const {
    if (id == 22) return 1;
    if (id == kColourChangerId) return 23;
    return id;
}

void Obstruction::preload() const {
    // Kinds that never leave the board ship no frames.
    if (!canBreak()) return;
    for (int frame = 1; frame <= kRemovalFrames; ++frame)
        TextureCache::getInstance()->addImage(removalFrame(removalFramesId(), frame));
}

void Obstruction::moveTo(int r, int c) {
    waypoints.push_back(cellCentre(r, c));
    row = r;
    col = c;
    runAction(
        Sequence::create(DelayTime::create(MapLayer::kPassTime), CallFunc::create([this]() { doMove(); })));
}

void Obstruction::delayMove(int n) {
    while (static_cast<int>(waypoints.size()) < n)
        waypoints.push_back(kWaitSlot);
}

void Obstruction::doMove() {
    if (moving || waypoints.empty()) return;
    moving = true;
    Vec2 target = waypoints.front();
    bool real = !isWaitSlot(target);
    if (real) setVisible(true);
    FiniteTimeAction* step;
    if (!real)
        step = DelayTime::create(MapLayer::kPassTime);
    else if (waypoints.size() == 1)
        step = EaseBounceOut::create(MoveTo::create(0.2f, target));
    else
        step = MoveTo::create(MapLayer::kPassTime, target);
    runAction(Sequence::create(step, CallFunc::create([this]() {
                                   waypoints.pop_front();
                                   moving = false;
                                   doMove();
                               })));
}

float Obstruction::touchMoveTo(int r, int c) {
    row = r;
    col = c;
    runAction(MoveTo::create(0.2f, cellCentre(r, c)));
    return 0.2f;
}

void Obstruction::remove() {
    RefPtr<Obstruction> keep(this);
    if (removeCallback) removeCallback();
    boardEventsOf(this).obstacleRemoved();
    if (Node* parent = getParent()) {
        int n = removalFramesId();
        Sprite* frames = Sprite::create(removalFrame(n, 1));
        frames->setPosition(getPosition());
        parent->addChild(frames, getLocalZOrder() + 1);
        Animation* animation = Animation::createWithFiles(
            {removalFrame(n, 1), removalFrame(n, 2), removalFrame(n, 3)}, 1.0f / 6.0f);
        frames->runAction(Sequence::create(Spawn::create(FadeTo::create(0.5f, 0), Animate::create(animation)),
                                           RemoveSelf::create()));
    }
    removeFromParent();
}

// Subclasses ---------------------------------------------------------------

WarpGate* WarpGate::create(int id, int row, int col, int zorder, Cell exitCell, Cell entryCell,
                           GateType gateType) {
    auto* g = new WarpGate();
    return autoreleased(g, g->init(id, row, col, zorder, exitCell, entryCell, gateType));
}

bool WarpGate::init(int id_, int row_, int col_, int zorder, Cell exit, Cell entry, GateType type) {
    if (!Obstruction::init({.id = id_,
                            .cell = {row_, col_},
                            .eliminateType = BREAK_NEVER,
                            .canThrough = true,
                            .zorder = zorder,
                            .specialType = WARP_GATE}))
        return false;
    exitCell = exit;
    entryCell = entry;
    gateType = type;
    return true;
}

Collector* Collector::create(int id, int row, int col, int zorder) {
    auto* c = new Collector();
    return autoreleased(c, c->init(id, row, col, zorder));
}

bool Collector::init(int id_, int row_, int col_, int zorder) {
    if (!Obstruction::init({.id = id_,
                            .cell = {row_, col_},
                            .eliminateType = BREAK_NEVER,
                            .zorder = zorder,
                            .specialType = COLLECTOR}))
        return false;
    specialFunc = [this](int phase) {
        if (phase != 1) return 0.f;
        MapLayer* board = boardOf(this);
        EliminateElement* piece = board ? board->elementAt(row + 1, col) : nullptr;
        if (!piece || !piece->hasSprite() || !piece->canBeCollected) return 0.f;
        RefPtr<MapLayer> keepBoard(board);
        RefPtr<EliminateElement> keepPiece(piece);
        int pieceRow = row + 1, pieceCol = col;
        board->collectionStarted();
        auto collect = CallFunc::create([keepBoard, keepPiece, pieceRow, pieceCol]() {
            MapLayer* b = keepBoard.get();
            int index = cellIndex(pieceRow, pieceCol);
            if (b->elementGrid[index] != keepPiece.get()) {  // the board moved on meanwhile
                b->collectionLanded();
                return;
            }
            keepPiece->remove();
            keepPiece->removeFromParent();
            EliminateElement* emptyPiece =
                EliminateElement::createElement(0, 0, pieceRow, pieceCol, 0, false, EliminateElement::NONE);
            b->elementGrid[index] = emptyPiece;
            b->mapNode->addChild(emptyPiece, emptyPiece->getLocalZOrder());
            b->down();
            b->delayFunc(0.1f, [b]() {
                if (!b->events().targetsMet()) b->nextSpawnCollectable = true;
            });
            b->collectionLanded();
        });
        piece->runAction(
            Sequence::create(MoveTo::create(0.2f, getPosition()), ScaleTo::create(0.2f, 0), collect));
        return 0.2f;
    };
    return true;
}

ElementCreator* ElementCreator::create(int id, int row, int col, int zorder) {
    auto* c = new ElementCreator();
    return autoreleased(c, c->init(id, row, col, zorder));
}

bool ElementCreator::init(int id_, int row_, int col_, int zorder) {
    return Obstruction::init({.id = id_,
                              .cell = {row_, col_},
                              .eliminateType = BREAK_NEVER,
                              .canThrough = true,
                              .zorder = zorder,
                              .specialType = CREATOR});
}

JumpMonster* JumpMonster::create(int id, int row, int col, int zorder) {
    auto* m = new JumpMonster();
    return autoreleased(m, m->init(id, row, col, zorder));
}

bool JumpMonster::init(int id_, int row_, int col_, int zorder) {
    if (!Obstruction::init({.id = id_,
                            .cell = {row_, col_},
                            .eliminateType = BREAK_ANY_NEIGHBOUR,
                            .canMove = true,
                            .canEliminatedByEffect = true,
                            .zorder = zorder,
                            .specialType = JUMP_MONSTER,
                            .stopElement = true,
                            .canDown = true}))
        return false;
    specialFunc = [this](int phase) {
        if (phase != 2) return 0.f;
        MapLayer* board = boardOf(this);
        if (!board) return 0.f;
        static const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        std::vector<Cell> candidates;
        for (const auto& d : around) {
            int r = row + d[0], c = col + d[1];
            EliminateElement* piece = board->elementAt(r, c);
            Obstruction* top = board->topObstruction(r, c);
            if (piece && piece->type != 0 && (!top || top->canThrough)) candidates.push_back({r, c});
        }
        if (candidates.empty()) return 0.f;
        auto [r, c] = candidates[ProcessRandom::next() % candidates.size()];
        RefPtr<Obstruction> keep(this);
        auto& from = board->obstructionGrid[cellIndex(row, col)];
        // Out of its old stack wherever it sits: an obstacle above it (a gate) stays where it is.
        std::erase(from, this);
        board->obstructionGrid[cellIndex(r, c)].push_back(this);
        row = r;
        col = c;
        setScale(0.8f, 1.2f);
        runAction(Sequence::create(JumpTo::create(0.5f, cellCentre(r, c), 32, 1), CallFunc::create([this]() {
                                       setScale(0.5f);
                                       runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.3f));
                                   })));
        return 0.5f;
    };
    return true;
}
