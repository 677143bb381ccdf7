/*
 * Draws one piece and animates its life on the board. createElement builds the node, and refreshSp
 * brings picture, arrows and frame in line with the fields, so it has to follow a change to them.
 * Falls go through a queue: moveTo and delayMove fill waypoints, and doMove plays them one at a
 * time, calling itself until the queue is empty. remove plays the effects, reports to the board's
 * listener and then clears the fields, which leaves the node as an empty piece with id 0 and no
 * sprite.
 */
#include "game/board/EliminateElement.h"

#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleCache.h"
#include "engine/scene/ParticleSystem.h"
#include "game/board/BoardActions.h"
#include "game/board/BoardGeometry.h"
#include "game/board/MapLayer.h"
#include "game/services/ZOrders.h"

using namespace engine;
using namespace board;

namespace {
std::string piecePicture(int id, bool special) {
    char name[64];
    std::snprintf(name, sizeof name, "element/e_%d_%d.png", id, special ? 1 : 0);
    return name;
}

constexpr const char* kArrowPicture = "effect/arrow.png";
constexpr const char* kLineFlashPicture = "effect/4line_effect.png";
constexpr const char* kAreaBlastEffect = "effect/4around_effect.plist";

const char* particleFor(int id) {
    // Ids 1 to 6 pick entries 0 to 5, so id 2 gets the yellow burst; other ids share the single
    // explosion.
    static const char* byColour[] = {"effect/Red.plist",  "effect/Yellow.plist", "effect/Purple.plist",
                                     "effect/Blue.plist", "effect/Green.plist",  "effect/Orange.plist"};
    return (id >= 1 && id <= 6) ? byColour[id - 1] : "effect/single_explode.plist";
}

// Adds a particle effect to `parent` that removes itself `extra` seconds after its duration.
void addParticles(Node* parent, const char* file, Vec2 pos, int z, float extra) {
    ParticleSystem* ps = ParticleSystem::create(file);
    if (!ps) return;
    ps->setPosition(pos);
    parent->addChild(ps, z);
    // A negative duration counts as 0, so such an effect still goes away, after `extra` seconds
    // alone. One of 0.5 s with an extra of 2 stays for 2.5 s.
    float duration = ps->getDuration() < 0 ? 0 : ps->getDuration();
    ps->runAction(Sequence::create(DelayTime::create(duration + extra), RemoveSelf::create()));
}
}  // namespace

EliminateElement* EliminateElement::createElement(int id, int type, int row, int col, int effect,
                                                  bool canBeCollected, GiftType giftType) {
    auto* e = new EliminateElement();
    if (!e->init()) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    e->arrowNode = Node::create();
    e->addChild(e->arrowNode, 10);
    e->selectSprite = Sprite::create("effect/select_element.png");
    e->selectSprite->setVisible(false);
    e->addChild(e->selectSprite, 100);
    e->id = id;
    e->type = type;
    e->effect = effect;
    e->canBeCollected = canBeCollected;
    e->giftType = giftType;
    // An empty piece gets no sprite, which is how hasSprite and remove tell it apart. refreshSp
    // comes after this because it reads the sprite and the fields set above.
    if (id != 0) {
        e->sprite = Sprite::create();
        e->addChild(e->sprite, 0);
    }
    e->refreshSp();
    e->setPosition(cellCentre(row, col));
    e->setLocalZOrder(100);
    return e;
}

EliminateElement::~EliminateElement() = default;

void EliminateElement::preload() const {
    if (id == 0) return;
    TextureCache::getInstance()->addImage(piecePicture(id, true));
    ParticleCache::getInstance().effect(particleFor(id));
}

void EliminateElement::preloadShared() {
    TextureCache* cache = TextureCache::getInstance();
    for (const char* picture : {kArrowPicture, kLineFlashPicture})
        cache->addImage(picture);
    cache->addImage(piecePicture(kColourBombId, true));
    ParticleCache::getInstance().effect(kAreaBlastEffect);
}

void EliminateElement::refreshSp() {
    // An empty piece is never selectable, so it never shows the frame.
    if (selectSprite) selectSprite->setVisible(selected && id != 0);
    // This return also protects the next line: remove() sets arrowNode to null together with the
    // id.
    if (id == 0) return;
    // The old arrows go first, so repeated calls do not pile them up.
    arrowNode->removeAllChildren();
    if (effect > 0) {
        setLocalZOrder(101);
        if (sprite) sprite->setTexture(piecePicture(id, true));
        if (effect == COLUMN_LINE || effect == ROW_LINE) addArrows();
    } else {
        setLocalZOrder(100);
        if (sprite) sprite->setTexture(piecePicture(id, false));
    }
}

void EliminateElement::addArrows() {
    struct Arrow {
        Vec2 pos;
        float rotation;
    };
    const Arrow column[] = {{{0, 22}, 0}, {{0, -22}, 180}};
    const Arrow row[] = {{{-22, 0}, -90}, {{22, 0}, 90}};
    for (const Arrow& a : effect == COLUMN_LINE ? column : row) {
        Sprite* arrow = Sprite::create(kArrowPicture);
        arrow->setScale(0.8f);
        arrow->setPosition(a.pos);
        arrow->setRotation(a.rotation);
        arrowNode->addChild(arrow);
        // Each arrow swings outward by half its offset and back, from (0, 22) to (0, 33) for the
        // upper one. The scale goes from 0.8 to 0.88, and the factor 1 / 1.1 undoes it exactly, so
        // the endless loop does not drift.
        Vec2 half = a.pos * 0.5f;
        auto* out =
            Spawn::create(MoveBy::create(0.5f, half), ScaleBy::create(0.5f, 1.1f), FadeTo::create(0.5f, 188));
        auto* back = Spawn::create(MoveBy::create(0.5f, -half), ScaleBy::create(0.5f, 1.0f / 1.1f),
                                   FadeTo::create(0.5f, 255));
        arrow->runAction(RepeatForever::create(Sequence::create(out, back)));
    }
}

// The effect is kept, so a special piece stays special under its new id.
void EliminateElement::changeType(int newId, int newType) {
    id = newId;
    type = newType;
    refreshSp();
}

float EliminateElement::touchMoveTo(int row, int col) {
    // Runs outside the queue: neither waypoints nor `moving` changes, so the caller times what
    // follows by the returned 0.2 s.
    runAction(MoveTo::create(0.2f, cellCentre(row, col)));
    return 0.2f;
}

Node* EliminateElement::getViewCopy() const {
    Node* copy = Node::create();
    copy->setPosition(getPosition());
    copy->addChild(Sprite::create(piecePicture(id, effect >= 1)));
    return copy;
}

void EliminateElement::moveTo(int row, int col) {
    waypoints.push_back(cellCentre(row, col));
    // doMove starts from an action and not inside this call, so cells queued right after this one
    // are already there when it looks for the last step. Each call schedules its own doMove; with
    // three cells queued the first one starts and the others return because `moving` is set.
    runAction(Sequence::create(DelayTime::create(0), CallFunc::create([this]() { doMove(); })));
}

void EliminateElement::delayMove(int n) {
    // n is the total length, not the number added: a queue of 1 with n = 3 gets two waits, and a
    // queue of 3 gets none. Nothing starts here; a later moveTo does that.
    while (static_cast<int>(waypoints.size()) < n)
        waypoints.push_back(kWaitSlot);
}

void EliminateElement::playLandingBounce() {
    if (!sprite) return;
    // Only the sprite is squashed, so the spring back can run on while the node itself makes its
    // next move.
    sprite->setScale(1.2f, 0.5f);
    sprite->runAction(EaseElasticOut::create(ScaleTo::create(1.8f, 1.0f), 0.3f));
    boardEventsOf(this).sound("candy_fall");
}

void EliminateElement::doMove() {
    // One step at a time: the front entry stays in the queue until its step is over, so a size of
    // 1 below means that nothing follows it.
    if (moving || waypoints.empty()) return;
    moving = true;
    Vec2 target = waypoints.front();
    bool real = !isWaitSlot(target);
    // Waits leave the visibility alone, so a hidden piece appears only with its first real step.
    if (real) setVisible(true);
    bool last = real && waypoints.size() == 1;
    auto stepAction = [&]() -> FiniteTimeAction* {
        // A wait lasts as long as a move, which keeps pieces with padded queues in step with the
        // others.
        if (!real) return DelayTime::create(MapLayer::kPassTime);
        FiniteTimeAction* move = MoveTo::create(MapLayer::kPassTime, target);
        if (!last) return move;
        return Sequence::create(move, CallFunc::create([this]() { playLandingBounce(); }));
    };
    // The flag has to be cleared before doMove is called again, or that call would return at once
    // and the queue would stall.
    auto next = CallFunc::create([this]() {
        waypoints.pop_front();
        moving = false;
        doMove();
    });
    // A step to a neighbour is 64 units, or about 90.5 diagonally, so only a jump of more than 128
    // is taken for a warp.
    if (real && getPosition().distance(target) > 2 * kCellSize) {
        // Through a warp gate: a copy slides in from above the exit while the
        // piece sinks into the entry, then the piece takes the exit cell.
        Node* copy = getViewCopy();
        copy->setPosition(target + Vec2(0, kCellSize));
        if (getParent()) getParent()->addChild(copy, 100);
        // The copy only does the sliding; a landing bounce at the end of this step still plays on
        // the piece itself.
        copy->runAction(Sequence::create(stepAction(), RemoveSelf::create()));
        auto arrive = CallFunc::create([this, target]() { setPosition(target); });
        runAction(Sequence::create(MoveTo::create(MapLayer::kPassTime, getPosition() - Vec2(0, kCellSize)),
                                   arrive, next));
        return;
    }
    runAction(Sequence::create(stepAction(), next));
}

float EliminateElement::remove() {
    // A second call ends here, since the first one clears the sprite.
    if (!sprite) return 0;
    BoardEvents& events = boardEventsOf(this);
    // The effects, the listener and removeCallback all come before the fields are cleared, because
    // they may need the id, effect and position the piece had.
    playRemovalEffects(events);
    if (events.pieceCollected(*this)) {
        setVisible(false);  // its copy flies to the target
    } else {
        runAction(Sequence::create(ScaleTo::create(0.3f, 0), CallFunc::create([this]() {
                                       // The children go only after the 0.3 s shrink, though
                                       // sprite and arrowNode are already null by then.
                                       // selectSprite is cleared here because its node goes with
                                       // them.
                                       removeAllChildrenWithCleanup(true);
                                       selectSprite = nullptr;
                                   })));
    }
    events.pieceRemoved();
    if (removeCallback) removeCallback();
    arrowNode = nullptr;
    sprite = nullptr;
    // uid, canBeCollected and giftType are not reset here.
    type = id = effect = pendingEffect = 0;
    marked = false;
    if (selectSprite) selectSprite->setVisible(false);
    return 0.3f;
}

void EliminateElement::playRemovalEffects(BoardEvents& events) {
    Node* parent = getParent();
    if (!parent) return;
    // Effects are added to the parent, not to the piece, so they neither shrink nor hide with it.
    addParticles(parent, particleFor(id), getPosition(), z_order::kBoardEffect, 2.0f);
    events.sound("match_3");
    if (effect == COLUMN_LINE || effect == ROW_LINE) {
        Sprite* flash = Sprite::create(kLineFlashPicture);
        flash->setPosition(getPosition());
        if (effect == COLUMN_LINE) flash->setRotation(90);
        flash->setScale(0, 1);
        parent->addChild(flash, z_order::kBoardFlash);
        // The flash grows from zero width to `reach` units: a picture 128 wide ends at scale 10 in
        // a row. The fallback of 1 avoids a division by zero when the picture has no width.
        float width = flash->getContentSize().width > 0 ? flash->getContentSize().width : 1;
        float reach = effect == COLUMN_LINE ? 1212.f : 1280.f;
        flash->runAction(Sequence::create(
            // Faded right out: a cascade of lines would otherwise leave the board striped white.
            Spawn::create(FadeTo::create(0.5f, 0), ScaleTo::create(0.5f, reach / width, 1.0f)),
            RemoveSelf::create()));
        events.sound("match_x_explosion");
    } else if (effect == AREA_BOMB) {
        addParticles(parent, kAreaBlastEffect, getPosition(), z_order::kBoardFlash, 0);
        events.sound("match_t_explosion");
    }
}

FiniteTimeAction* EliminateElement::createBesi(float duration, Vec2 start, Vec2 end, float height,
                                               float angle) {
    float dx = end.x - start.x;
    float x1 = start.x + 0.25f * dx, x2 = start.x + 0.5f * dx;
    float c = std::cos(angle * 3.14159f / 180.f);
    // The control points lie a quarter and half of the way across, moved left by `height`. From
    // (0, 0) to (400, 300) with height 100 and angle 60, c is about 0.5 and they are (0, 50) and
    // (100, 100). `start` only shapes them and is not passed to the action, so the node should
    // already be there.
    BezierTo::Curve config{Vec2(x1 - height, start.y + c * x1), Vec2(x2 - height, start.y + c * x2), end};
    return EaseInOut::create(BezierTo::create(duration, config), 0.9f);
}
