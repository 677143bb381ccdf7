/*
 * Keeps the counts of a level and judges them. Removed pieces go through collect(), and settle()
 * then reads the totals and returns a verdict without changing anything. The caller applies it
 * through win(), runOutOfMoves() or lose(), which write the board's state; `finished` marks the
 * level as decided, and later verdicts are then NONE.
 */
#include "game/level/LevelProgress.h"

#include <algorithm>

void LevelProgress::start(int moves, const LevelTargets& levelTargets) {
    targetTotal = 0;
    movesUsed = 0;
    movesTotal = moves;
    targets = levelTargets;
    for (const auto& [key, required] : targets) {
        // collect() searches only the keys in `collected`, so each target needs its zero entry
        // here to be counted at all.
        collected[key] = 0;
        targetTotal += required;
    }
    starBarPercent = 0;
    starBarStars = 0;
}

int LevelProgress::remainingOf(const std::string& key) const {
    auto t = targets.find(key);
    if (t == targets.end()) return 0;
    auto c = collected.find(key);
    // Clamped per target, so a surplus of one kind cannot make up for a shortage of another in
    // remainingTotal().
    return std::max(0, t->second - (c == collected.end() ? 0 : c->second));
}

std::map<std::string, int> LevelProgress::remainingTargets() const {
    std::map<std::string, int> remaining;
    for (const auto& entry : targets)
        remaining[entry.first] = remainingOf(entry.first);
    return remaining;
}

int LevelProgress::remainingTotal() const {
    int sum = 0;
    for (const auto& entry : targets)
        sum += remainingOf(entry.first);
    return sum;
}

bool LevelProgress::isTargetFinish() const {
    return remainingTotal() == 0;
}

std::string LevelProgress::collect(char letter, int id) {
    for (auto& [key, count] : collected) {
        char keyLetter = 0;
        int keyId = 0;
        if (readTargetKey(key, keyLetter, keyId) && keyLetter == letter && keyId == id) {
            ++count;
            return key;
        }
    }
    return {};
}

LevelProgress::Verdict LevelProgress::settle() const {
    if (finished) return Verdict::NONE;
    if (remainingTotal() == 0) return Verdict::WON;
    return movesTotal - movesUsed == 0 ? Verdict::OUT_OF_MOVES : Verdict::NONE;
}

void LevelProgress::win(LevelState& state) {
    finished = true;
    stars = starsFor(movesTotal - movesUsed, movesTotal);
    state = LevelState::TARGETS_MET;
}

bool LevelProgress::runOutOfMoves(LevelState& state) {
    // The state itself is the latch: while it stays OUT_OF_MOVES, further settles open no second
    // offer.
    if (state == LevelState::OUT_OF_MOVES) return false;
    state = LevelState::OUT_OF_MOVES;
    return true;
}

LevelProgress::Verdict LevelProgress::lose(LevelState& state) {
    if (finished) return Verdict::NONE;
    // A piece that reached its target after the last move's check (a jar landing late)
    // met the level while the offer was open: that is a win, not a loss.
    if (isTargetFinish()) return Verdict::WON;
    finished = true;
    state = LevelState::LOST;
    return Verdict::LOST;
}

int LevelProgress::starsFor(int movesLeft, int movesTotal) {
    // With 25 moves the divisor is 10: 10 left gives 60 and three stars, 5 left gives 30 and two,
    // 4 left gives 24 and one.
    double e = (movesLeft * 60) / (movesTotal * 0.4);
    return e >= 60 ? 3 : e >= 30 ? 2 : 1;
}

// During play the share is recomputed in whole percent: 11 of 30 targets left gives 19 * 40 / 30 =
// 25. Once finished, each call adds to the bar, so bonusMoves must be only the moves new since the
// last call. With 25 moves each adds 6, so ten lift the bar from 40 to 100, matching starsFor().
void LevelProgress::fillStarBar(int remaining, int bonusMoves) {
    double p;
    if (!finished)
        p = targetTotal > 0 ? static_cast<double>(((targetTotal - remaining) * 40) / targetTotal) : 40.0;
    else
        p = starBarPercent + (bonusMoves * 60) / (movesTotal * 0.4);
    starBarPercent = std::min(p, 100.0);
    starBarStars = std::max(starBarStars, starsOnBar(starBarPercent));
}

int LevelProgress::starsOnBar(double percent) {
    return percent >= 100 ? 3 : percent >= 70 ? 2 : percent >= 40 ? 1 : 0;
}
