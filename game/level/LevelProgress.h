#pragma once
// A level's bookkeeping and its rules, apart from any scene: the moves and targets its board
// read, what has been collected, when the level is won or out of moves, and its stars and
// star bar. The level scene is one (the counters keep their names there) and applies what
// these rules decide to its board's levelState.
#include <map>
#include <string>

#include "game/board/LevelState.h"
#include "game/data/LevelTargets.h"

class LevelProgress {
public:
    // What the level comes to.
    enum class Verdict { NONE, WON, OUT_OF_MOVES, LOST };

    // A new run: the board's move count and targets, nothing spent or collected.
    void start(int moves, const LevelTargets& levelTargets);
    // Remaining count of a target (never below 0).
    int remainingOf(const std::string& key) const;
    // Every target key with its remaining count.
    std::map<std::string, int> remainingTargets() const;
    int remainingTotal() const;
    bool isTargetFinish() const;
    // Counts one removed piece ('e') or obstacle ('o') of this id for its target: the key
    // counted, or empty when it is no target.
    std::string collect(char letter, int id);

    // After the board settled: WON when no target is left (before the moves, so that the last
    // move can win), OUT_OF_MOVES when no move is left, else NONE; NONE once decided.
    Verdict settle() const;
    // The targets are met: finished, the stars fixed by the moves left, the board's bonus next.
    void win(LevelState& state);
    // True the first time only: the board waits on the extra-moves offer.
    bool runOutOfMoves(LevelState& state);
    // The extra moves declined or not had: LOST (finished); WON when the targets were met
    // meanwhile (for the caller to win); NONE when the level was decided already.
    Verdict lose(LevelState& state);
    // Three stars with at least 40 % of the moves left, two with at least 20 %, else one.
    static int starsFor(int movesLeft, int movesTotal);
    // The star bar: up to 40 % by the targets met during play (`remaining` left), then each
    // bonus move adds 150 / movesTotal percent; at most 100. Its stars never go out.
    void fillStarBar(int remaining, int bonusMoves);
    static int starsOnBar(double percent);

    // What a removed piece scores.
    static constexpr int kPiecePoints = 100;

    int movesTotal = 0;
    int movesUsed = 0;
    int stars = 0;
    int score = 0;
    bool finished = false;
    LevelTargets targets;
    std::map<std::string, int> collected;
    int targetTotal = 0;
    double starBarPercent = 0;
    int starBarStars = 0;
};
