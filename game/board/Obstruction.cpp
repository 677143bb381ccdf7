/*
 * Builds the nodes that show obstacles, moves them and plays their removal. The create functions
 * fill a node from a definition, and the special kinds take their flags from the rules through
 * kindDef. Falling goes through a queue: delayMove and moveTo add waypoints, and doMove plays them
 * one at a time, guarded by moving. The logical row and col change as soon as a move is ordered,
 * so they run ahead of the position on screen.
 */
#include "game/board/Obstruction.h"

#include <cstdio>

#include "engine/action/Animate.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "game/board/BoardActions.h"
#include "game/board/BoardGeometry.h"
#include "game/board/MapLayer.h"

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

// Sets how many frames preload reads. remove() names its three frames itself, so a change here has
// to be made there too.
constexpr int kRemovalFrames = 3;

std::string removalFrame(int n, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "effect/remove_ani_%d_%d.png", n, frame);
    return name;
}

// A kind with a behaviour of its own: the rules' fixed flags of the kind.
ObstructionDef kindDef(board::SpecialType kind, int id, int row, int col, int zorder) {
    // The flags come from the rules by kind, so the node and the rules agree; only the id, the
    // draw order and the cell are the caller's.
    board::Obstacle o = board::flagsOfKind(kind);
    o.id = id;
    o.zorder = zorder;
    return ObstructionDef::of(o, {row, col});
}

// A pop-in: scale 0 to 1 with an elastic ease.
void popIn(Node* node, float seconds) {
    node->setScale(0);
    node->runAction(EaseElasticOut::create(ScaleTo::create(seconds, 1.0f), 0.3f));
}
}  // namespace

ObstructionDef ObstructionDef::of(const board::Obstacle& o, Cell cell) {
    // Designated initialisers have to follow the order in which ObstructionDef declares its
    // fields.
    return {.id = o.id,
            .cell = cell,
            .eliminateType = o.eliminateType,
            .canThrough = o.canThrough,
            .canMove = o.canMove,
            .canEliminatedByEffect = o.canEliminatedByEffect,
            .protectElement = o.protectElement,
            .zorder = o.zorder,
            .specialType = o.specialType,
            .stopElement = o.stopElement,
            .canDown = o.canDown};
}

Obstruction* Obstruction::create(const ObstructionDef& def) {
    auto* o = new Obstruction();
    // The result of init goes along with the new node. The caller gets an autoreleased pointer and
    // has to add it to a parent or retain it to keep it.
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
    removeCallback = nullptr;
    sprite = Sprite::create(obstaclePicture(id));
    addChild(sprite, 0);
    setPosition(cellCentre(row, col));
    setLocalZOrder(def.zorder);
    return true;
}

bool Obstruction::canBreak() const {
    // Borrows the rules' own test by filling an obstacle with the two fields copied here. If that
    // test comes to depend on another field, it must be copied as well.
    board::Obstacle rules;
    rules.eliminateType = eliminateType;
    rules.canEliminatedByEffect = canEliminatedByEffect;
    return rules.canBreak();
}

void Obstruction::popInPicture() {
    // The picture follows the current id, so a change of id has to come before this call.
    sprite->setTexture(obstaclePicture(id));
    popIn(sprite, 0.8f);
}

// Some kinds play the frames of another number: id 22 uses set 1, and the colour changer uses set
// 23. preload and remove both ask here, so the frames read ahead are the ones shown.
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
    // Several calls in a row queue several waypoints and as many delayed doMove calls. The first
    // one starts the chain; those that arrive during a step return at once because moving is set.
    waypoints.push_back(cellCentre(r, c));
    row = r;
    col = c;
    runAction(
        Sequence::create(DelayTime::create(MapLayer::kPassTime), CallFunc::create([this]() { doMove(); })));
}

// Pads the queue with waits up to n entries: with one waypoint queued and n = 3 it adds two, and a
// queue of three or more stays as it is. It starts nothing itself, and waits hold back only the
// waypoints added after them.
void Obstruction::delayMove(int n) {
    while (static_cast<int>(waypoints.size()) < n)
        waypoints.push_back(kWaitSlot);
}

void Obstruction::doMove() {
    if (moving || waypoints.empty()) return;
    moving = true;
    Vec2 target = waypoints.front();
    bool real = !isWaitSlot(target);
    // A wait leaves visibility alone, so an obstacle hidden until its turn appears with its first
    // real step.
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
                                   // moving has to be cleared before doMove is called again, or
                                   // the call would return at once and the rest of the queue would
                                   // stay unplayed.
                                   moving = false;
                                   doMove();
                               })));
}

// The move of a swap: it bypasses the waypoint queue and returns its length in seconds so the
// caller can wait for it.
float Obstruction::touchMoveTo(int r, int c) {
    row = r;
    col = c;
    runAction(MoveTo::create(0.2f, cellCentre(r, c)));
    return 0.2f;
}

void Obstruction::remove() {
    // Leaving the parent may drop the last reference, and the callback may do so earlier; this one
    // keeps the node alive to the end of the method.
    RefPtr<Obstruction> keep(this);
    if (removeCallback) removeCallback();
    boardEventsOf(this).obstacleRemoved();
    if (Node* parent = getParent()) {
        int n = removalFramesId();
        // The frames are a separate sprite in the parent, one layer above, because the obstacle
        // itself is gone at once. Without a parent nothing is shown.
        Sprite* frames = Sprite::create(removalFrame(n, 1));
        frames->setPosition(getPosition());
        parent->addChild(frames, getLocalZOrder() + 1);
        Animation* animation = Animation::createWithFiles(
            {removalFrame(n, 1), removalFrame(n, 2), removalFrame(n, 3)}, 1.0f / 6.0f);
        // Three frames of 1/6 second last 0.5 seconds, the same as the fade, so the sprite removes
        // itself just as both end.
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
    // The base init sets the common fields and the picture first; if it fails, the gate's own
    // cells and type are left unset.
    if (!Obstruction::init(kindDef(WARP_GATE, id_, row_, col_, zorder))) return false;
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
    return Obstruction::init(kindDef(COLLECTOR, id_, row_, col_, zorder));
}

ElementCreator* ElementCreator::create(int id, int row, int col, int zorder) {
    auto* c = new ElementCreator();
    return autoreleased(c, c->init(id, row, col, zorder));
}

bool ElementCreator::init(int id_, int row_, int col_, int zorder) {
    return Obstruction::init(kindDef(CREATOR, id_, row_, col_, zorder));
}

JumpMonster* JumpMonster::create(int id, int row, int col, int zorder) {
    auto* m = new JumpMonster();
    return autoreleased(m, m->init(id, row, col, zorder));
}

bool JumpMonster::init(int id_, int row_, int col_, int zorder) {
    return Obstruction::init(kindDef(JUMP_MONSTER, id_, row_, col_, zorder));
}

// The new cell counts from the start, while the picture jumps there in 0.5 seconds, stretched
// tall. On landing it is squashed to half size and springs back to 1, which also undoes the uneven
// stretch.
void JumpMonster::jumpTo(int r, int c) {
    row = r;
    col = c;
    setScale(0.8f, 1.2f);
    runAction(Sequence::create(JumpTo::create(0.5f, cellCentre(r, c), 32, 1), CallFunc::create([this]() {
                                   setScale(0.5f);
                                   runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.3f));
                               })));
}
