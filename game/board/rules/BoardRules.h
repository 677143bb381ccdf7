#pragma once
// The board's game on plain state: a swap (kept or sent back), the removal waves with their
// specials and combinations, obstacle hits and turns, the falls, the creators, warp gates
// and collectors, the cascade and end-of-move checks, the reshuffle, the hints, the items and
// skills and the end-of-level bonus. Each step changes `state` and tells its referee what
// happened as BoardEvents, in order; steps that wait (a swap's 0.2 s, a fall's passes, a
// hook's delay) wait on the rules' own clock, which the owner moves on with advance(). So a
// board plays alike whether it is drawn at any frame rate or not drawn at all.
//
// Split into source files by concern: BoardLoad, BoardMatch, BoardSpecials, BoardFall,
// BoardTurn, BoardHints, BoardItems, BoardBonus.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "game/board/LevelState.h"
#include "game/board/rules/BoardClock.h"
#include "game/board/rules/BoardEvent.h"
#include "game/board/rules/BoardState.h"
#include "game/board/rules/LevelObject.h"
#include "game/data/TTItem.h"

namespace board {

class BoardRules;

// Who the board is played for: it hears every event and answers the little the rules ask of
// the level. This base hears nothing and answers as a level that never ends.
class BoardReferee {
public:
    static BoardReferee& none() {
        static BoardReferee quiet;
        return quiet;
    }
    virtual ~BoardReferee() = default;
    // A SETTLED event is where the level may change rules.levelState.
    virtual void handle(BoardRules& /*rules*/, const BoardEvent& /*event*/) {}
    // The moves not spent yet: the bonus turns them into specials.
    virtual int movesLeft() const { return 0; }
    // Won or lost: no more moves, items or skills.
    virtual bool levelFinished() const { return false; }
    virtual bool targetsMet() const { return false; }
};

class BoardRules {
public:
    // Rule delays, in milliseconds of the rules' clock.
    static constexpr int kSwapMs = 200;
    static constexpr int kPassMs = 100;
    static constexpr int kRemovalMs = 300;
    static constexpr int kCollectionMs = 400;
    static constexpr int kReshuffleTipMs = 3000;
    static constexpr int kReshuffleMs = 4000;

    // Builds the board from a level map's objects (the loader's order) and its "element"
    // group's properties; the pieces' weights come from "e_1".."e_9".
    void load(const std::vector<LevelObject>& elements, const std::vector<std::vector<LevelObject>>& groups,
              const engine::ValueMap& elementProps);
    void setReferee(BoardReferee* referee) { _referee = referee ? referee : &BoardReferee::none(); }
    BoardReferee& referee() const { return *_referee; }

    // The clock: runs every step due within the next `ms`.
    void advance(long ms) { _clock.advance(ms); }
    // Runs every step there is, however far ahead (what a player who waits would see).
    void runToEnd() { _clock.runToEnd(); }
    bool waiting() const { return !_clock.empty(); }
    long now() const { return _clock.now(); }
    // Nothing is moving, falling or waiting: a touch may start a move.
    bool canTouchMap() const { return !(swapping || cascading || eliminating || boardBusy); }

    // Swap and match (BoardMatch, BoardTurn) -----------------------------------------------
    // A player's swap of two cells canMoveElement lets swap: kept when it removes something.
    void moveElemet(int r1, int c1, int r2, int c2);
    void exchange(int r1, int c1, int r2, int c2);
    bool eliminate(int r1, int c1, int r2, int c2);
    void removeObsWhenElementEliminated(int row, int col);
    bool recursionEliminate(int r1, int c1, int r2, int c2);
    // Removes what is marked; the longest removal's time (0 when no piece went).
    int doEliminate();

    // Specials (BoardSpecials) ---------------------------------------------------------------
    void effectRemoveElement(int row, int col);
    // The wave's specials fire; the time their strikes take.
    int superEffect();
    void applySwapCombination(int r1, int c1, int r2, int c2);
    void strikeCell(int row, int col);

    // Falling (BoardFall) ------------------------------------------------------------------
    void down();
    void downOnce(int row, int col);
    int getMaxElementStep() const { return maxElementStep; }
    // The cascade's combo word: its strength, 0 when none shows.
    int showComboWord();
    // Turn hooks of the obstacles (phase 1 after every fall, 2 at the end of a move): the
    // time the longest takes.
    int doSpecialFunc(int phase);

    // Hints and reshuffle (BoardHints) -----------------------------------------------------
    bool haveEliminateStep();
    bool quickJudgeCanEliminateByMove(int r1, int c1, int r2, int c2);
    // The time until the board may go on: the tip's, or a second without it.
    int reloadElement(bool withTip);
    void reshuffle();

    // Items and skills (BoardItems) --------------------------------------------------------
    // A board item was had: play goes on; one that waits for a cell is armed.
    void itemUsed(TTItem item);
    bool armSkill(int skill);
    // Role 1's skill: the board is busy for `waitMs` (its effect), then dealt again without the
    // tip, and a second later the lines the deal made are resolved.
    void reshuffleSkill(long waitMs);
    void itemTouch(TTItem item, int row, int col);
    void skillTouch(int skill, int row, int col);
    bool isArmed() const { return armedItem != -1 || armedSkill != -1; }
    bool levelDecided() const;
    int markShovelStrike(int row, int col);

    // End-of-level bonus (BoardBonus) ------------------------------------------------------
    void endOfLevelBonus();
    bool gameWinLeftEffect();
    int leftStepEffect(int left);

    BoardState state;
    LevelState levelState = LevelState::PLAYING;
    bool swapping = false;
    bool cascading = false;
    bool eliminating = false;
    bool boardBusy = false;
    int comboCount = 0;
    int maxElementStep = 0;
    bool nextSpawnCollectable = false;
    bool somethingMoved = false;
    int armedItem = -1;
    int armedSkill = -1;
    std::array<unsigned char, kCells> effectVisited{};
    // The pieces (uids) of the last move the hint search found.
    std::vector<int> hintPieces;

private:
    void emit(BoardEvent event) {
        event.at = now();
        _referee->handle(*this, event);
    }
    void emitAt(BoardEvent::Kind kind, int cell, int value = 0);
    void sound(const std::string& key);
    void after(long ms, std::function<void()> step) { _clock.after(ms, std::move(step)); }
    // Swap.
    void movePieces(int a, int b);
    // Waves.
    void runRemovalWave();
    void removePiece(int index, bool collected);
    void afterRemoval(int removalMs);
    void afterFall();
    void endOfMove();
    void collectionLanded();
    void resumeAfterCollections();
    // Falls.
    void moveFromSource(int srcRow, int srcCol, int row, int col);
    // Obstacle hooks.
    int collectorHook(Cell at);
    int colourChangerHook(Cell at);
    int monsterHook(Cell at, int uid);
    // Hints.
    bool lineThrough(int row, int col, int dRow, int dCol);
    // Items and skills.
    void markStrike(int row, int col);
    void startStrikeWave();
    void disarm();

    BoardClock _clock;
    BoardReferee* _referee = &BoardReferee::none();
    int _collectionsInFlight = 0;
    bool _endWaitsForCollection = false;
};

// The board as text, rows top first: "." no cell, "0" empty, the colour id with "|" (column
// line), "-" (row line) or "*" (area bomb), "B" (colour bomb), "C" (collectable); a cell's
// obstacle stack follows in brackets, bottom first.
std::string boardText(const BoardState& state);
std::string pieceToken(const BoardState& state, int row, int col);

}  // namespace board
