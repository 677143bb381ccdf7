#pragma once
// Everything on the board that is not a piece, as it is drawn: blockers, covers, walls,
// warp gates, creators, collectors, the jumping monster. One class with the flags of the
// rules' obstacle (board::Obstacle) it shows, plus subclasses for the cells with a
// behaviour of their own; what they do on a turn is the rules' (their events play here).
#include <deque>
#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardGeometry.h"
#include "game/board/EliminateType.h"
#include "game/board/rules/Obstacle.h"

struct ObstructionDef;

class Obstruction : public engine::Node {
public:
    using SpecialType = board::SpecialType;
    using enum board::SpecialType;
    static constexpr SpecialType PLAIN = board::PLAIN_OBSTACLE;
    // The obstacle that changes its piece's colour every turn.
    static constexpr int kColourChangerId = board::kColourChangerId;

    static Obstruction* create(const ObstructionDef& def);
    using engine::Node::init;
    virtual bool init(const ObstructionDef& def);

    // Queued fall moves, played like a piece's (without the gate jump).
    void moveTo(int row, int col);
    void delayMove(int n);
    void doMove();
    // A 0.2 s move to the cell (it travels with a swapped piece); returns 0.2.
    float touchMoveTo(int row, int col);
    // Takes the obstacle off the board with its removal frames.
    void remove();
    // Reads the removal frames, so a removal does not read them in the middle of a move.
    void preload() const;
    // Whether a match (on or beside it) or a special's strike can ever break it.
    bool canBreak() const;
    // Its colour changer's picture pops in again (a turn gave its piece a new colour).
    void popInPicture();

    // The rules' obstacle it shows.
    int uid = 0;
    int id = 0;
    board::EliminateType eliminateType = board::BREAK_OWN_CELL;
    bool canEliminatedByEffect = false;
    bool canThrough = false;
    bool canMove = false;
    bool protectElement = false;
    bool stopElement = false;
    bool canDown = false;
    bool marked = false;
    engine::Sprite* sprite = nullptr;
    SpecialType specialType = PLAIN;
    std::function<void()> removeCallback;
    std::deque<engine::Vec2> waypoints;
    bool moving = false;
    int row = 0;
    int col = 0;

protected:
    Obstruction() = default;
    // Picture number of the removal frames: id 22 shows those of 1, id 12 those of 23.
    int removalFramesId() const;
};

// What an obstacle is made of: the map's properties, or a subclass's fixed flags. Unnamed
// fields keep their defaults, e.g. ObstructionDef{.id = 3, .cell = {5, 5}, .canThrough = true}.
struct ObstructionDef {
    // The def of the rules' obstacle `o` on `cell`.
    static ObstructionDef of(const board::Obstacle& o, board::Cell cell);
    int id = 0;
    board::Cell cell{};
    board::EliminateType eliminateType = board::BREAK_OWN_CELL;
    bool canThrough = false;
    bool canMove = false;
    bool canEliminatedByEffect = false;
    bool protectElement = false;
    int zorder = 0;
    Obstruction::SpecialType specialType = Obstruction::PLAIN;
    bool stopElement = false;
    bool canDown = false;
};

class WarpGate : public Obstruction {
public:
    // Any other number the map gives is a gate that pairs with nothing.
    using GateType = board::GateType;
    using enum board::GateType;
    static WarpGate* create(int id, int row, int col, int zorder, board::Cell exitCell, board::Cell entryCell,
                            GateType gateType);
    // The exit gate's cell, for an entry gate; kNoCell when unpaired.
    board::Cell exitCell = board::kNoCell;
    // The entry gate's cell, for an exit gate.
    board::Cell entryCell = board::kNoCell;
    GateType gateType = NO_GATE;

private:
    using Obstruction::init;
    bool init(int id, int row, int col, int zorder, board::Cell exitCell, board::Cell entryCell,
              GateType gateType);
};

class Collector : public Obstruction {
public:
    static Collector* create(int id, int row, int col, int zorder);

private:
    using Obstruction::init;
    bool init(int id, int row, int col, int zorder);
};

class ElementCreator : public Obstruction {
public:
    static ElementCreator* create(int id, int row, int col, int zorder);

private:
    using Obstruction::init;
    bool init(int id, int row, int col, int zorder);
};

class JumpMonster : public Obstruction {
public:
    static JumpMonster* create(int id, int row, int col, int zorder);
    // The jump the rules made, to the cell (0.5 s, then it settles).
    void jumpTo(int row, int col);

private:
    using Obstruction::init;
    bool init(int id, int row, int col, int zorder);
};
