#pragma once
// What the board tells the level it is played in, and the little it asks of it. The level
// scene implements it and hands itself to the board it creates; a board in no level (tests,
// the level checker) gets this base, which hears nothing and answers as a level that never
// ends, with nowhere to show what goes beyond the board's cells.
#include <string>

#include "engine/base/Types.h"
#include "game/data/LevelTargets.h"
#include "game/data/TTItem.h"
#include "game/services/ZOrders.h"

namespace engine {
class Node;
}
class EliminateElement;

class BoardEvents {
public:
    // In the overlay: over the board and the HUD, under every dialog, so that nothing the
    // board flies or shows there covers a dialog.
    static constexpr int kOverBoardZOrder = z_order::kOverBoard;

    // The listener of a board in no level.
    static BoardEvents& none() {
        static BoardEvents quiet;
        return quiet;
    }
    virtual ~BoardEvents() = default;

    // What the board reports -----------------------------------------------
    // Loading: the level's move count and targets, read from its map.
    virtual void levelLoaded(int /*moves*/, const LevelTargets& /*targets*/) {}
    // A piece left the board: it scores and charges the role's skill.
    virtual void pieceRemoved() {}
    // A removed piece, before it shrinks away: true when it counted for a target and the
    // level flies a copy of it to the target's slot (the piece hides instead).
    virtual bool pieceCollected(const EliminateElement& /*piece*/) { return false; }
    // A removed obstacle of the level's map counts for its target ("o" and its id).
    virtual void obstacleCollected(int /*id*/) {}
    // Any obstacle broke (a task counts them).
    virtual void obstacleRemoved() {}
    // A removal pass is over: `pieces` pieces went, around `where` (world space).
    virtual void passRemoved(int /*pieces*/, const engine::Vec2& /*where*/) {}
    // A player's swap made a line: one move is spent.
    virtual void moveUsed() {}
    // A cascade ended with a combo word of this strength (2 or more).
    virtual void comboShown(int /*strength*/) {}
    // No more falls or chains: the level decides; it may change the board's levelState.
    virtual void boardSettled() {}
    // A board item was had through the item flow.
    virtual void itemUsed(TTItem /*item*/) {}
    // The armed item or skill struck its cell: what waited for the touch goes.
    virtual void strikeDone() {}
    // A gift piece gave the player the item; `from` is where the piece was (world space).
    virtual void giftGranted(TTItem /*item*/, const engine::Vec2& /*from*/) {}
    // The end-of-level bonus begins; one spare move became a special; the bonus is over.
    virtual void bonusStarted() {}
    virtual void bonusMoveConverted() {}
    virtual void bonusEnded() {}
    // A sound by key; the level plays each file at most once in 0.2 s.
    virtual void sound(const std::string& /*key*/) {}

    // What the board asks --------------------------------------------------
    // The moves not spent yet: the bonus turns them into specials.
    virtual int movesLeft() const { return 0; }
    // Won or lost: the board takes no more moves, items or skills.
    virtual bool levelFinished() const { return false; }
    virtual bool targetsMet() const { return false; }
    // Where the board's flights, combo words, hands (at kOverBoardZOrder) and its tip (with
    // the dialogs) go; null in no level, where none of them shows.
    virtual engine::Node* overlay() { return nullptr; }
    // Where the moves left are shown (world space): the bonus flights start there.
    virtual engine::Vec2 movesPosition() const { return {}; }
};
