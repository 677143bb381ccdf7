/*
 * Checks the win, loss, star and progress-bar rules of a level on a bare LevelProgress, with no
 * scene or board. progressOf builds a level part way through, and tables of cases then drive one
 * decision at a time. A settle hands back a verdict, while win, runOutOfMoves and lose also
 * receive the caller's LevelState by reference and may move it on. The finished flag ties them
 * together: once it is set, neither settle nor lose decides anything again.
 */
#include <gtest/gtest.h>

#include "game/level/LevelProgress.h"

namespace {
using Verdict = LevelProgress::Verdict;

// A level of `moves` moves with the targets "e1-10 o3-2", `used` spent and `pieces` of the
// ten e1 collected (the o3 target met).
LevelProgress progressOf(int moves, int used, int pieces) {
    LevelProgress p;
    // start comes first because it resets the moves used and the counts, so values set before it
    // would be lost.
    p.start(moves, {{"e1", 10}, {"o3", 2}});
    p.movesUsed = used;
    p.collected["e1"] = pieces;
    // With o3 already met, the e1 count alone decides: 9 pieces leave the level open, 10 meet it.
    p.collected["o3"] = 2;
    return p;
}
}  // namespace

TEST(LevelProgress, ASettleDecidesTargetsBeforeMoves) {
    struct Case {
        int used, pieces;
        bool finished;
        Verdict verdict;
    } cases[] = {
        {10, 10, false, Verdict::WON},          // met with moves to spare
        {20, 10, false, Verdict::WON},          // met with the last move: a win
        {12, 14, false, Verdict::WON},          // more than needed
        {20, 9, false, Verdict::OUT_OF_MOVES},  // one piece short, no move left
        {15, 9, false, Verdict::NONE},          // play goes on
        {20, 10, true, Verdict::NONE},          // decided: nothing again
        {20, 9, true, Verdict::NONE},
    };
    for (const Case& c : cases) {
        LevelProgress p = progressOf(20, c.used, c.pieces);
        p.finished = c.finished;
        EXPECT_EQ(p.settle(), c.verdict)
            << c.used << " used, " << c.pieces << " collected, finished " << c.finished;
    }
}

// Both limits are inclusive. Of 25 moves, 9 left are 36 % and give two stars, while 10 left are
// exactly 40 % and give three.
TEST(LevelProgress, StarsComeFromTheMovesLeftWhenTheTargetsAreMet) {
    struct Case {
        int moves, left, stars;
    } cases[] = {
        {20, 8, 3}, {20, 4, 2},  {20, 3, 1}, {20, 0, 1},  // 40 % and 20 % of 20
        {10, 4, 3}, {10, 3, 2},  {10, 2, 2}, {10, 1, 1},  // of 10
        {25, 9, 2}, {25, 10, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelProgress::starsFor(c.left, c.moves), c.stars) << c.left << " of " << c.moves;
        // win works from the moves used, so the case's moves left are turned round: 8 left of 20
        // means 12 used. Its stars must agree with starsFor.
        LevelProgress p = progressOf(c.moves, c.moves - c.left, 10);
        LevelState state = LevelState::PLAYING;
        p.win(state);
        EXPECT_TRUE(p.finished);
        EXPECT_EQ(p.stars, c.stars) << c.left << " of " << c.moves;
        EXPECT_EQ(state, LevelState::TARGETS_MET);
    }
}

// Only the call that changes the state returns true, which lets a caller react once. Running out
// does not finish the level, since it can still be won or lost afterwards.
TEST(LevelProgress, TheMovesRunOutOnce) {
    LevelProgress p = progressOf(20, 20, 3);
    LevelState state = LevelState::PLAYING;
    EXPECT_TRUE(p.runOutOfMoves(state));
    EXPECT_EQ(state, LevelState::OUT_OF_MOVES);
    EXPECT_FALSE(p.runOutOfMoves(state));
    EXPECT_EQ(state, LevelState::OUT_OF_MOVES);
    EXPECT_FALSE(p.finished);
}

// lose looks at the targets again before it decides. If they are met it reports WON and leaves
// both the state and finished alone, so that a following win still finds an undecided level.
TEST(LevelProgress, ALossIsAWinWhenTheTargetsWereMetMeanwhile) {
    struct Case {
        int pieces;
        bool finished;
        Verdict verdict;
        LevelState state;
        bool finishedAfter;
    } cases[] = {
        {9, false, Verdict::LOST, LevelState::LOST, true},
        {10, false, Verdict::WON, LevelState::OUT_OF_MOVES, false},  // the caller wins it
        {9, true, Verdict::NONE, LevelState::OUT_OF_MOVES, true},    // a second decline
    };
    for (const Case& c : cases) {
        LevelProgress p = progressOf(20, 20, c.pieces);
        p.finished = c.finished;
        LevelState state = LevelState::OUT_OF_MOVES;
        EXPECT_EQ(p.lose(state), c.verdict) << c.pieces << " collected, finished " << c.finished;
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(p.finished, c.finishedAfter);
    }
}

TEST(LevelProgress, ARemovalCountsForTheTargetOfItsLetterAndId) {
    LevelProgress p = progressOf(20, 0, 0);
    // progressOf hands o3 over as met, so it is emptied here to let its removal count from 0 to 1.
    p.collected["o3"] = 0;
    struct Case {
        char letter;
        int id;
        const char* key;
    } cases[] = {{'e', 1, "e1"}, {'o', 3, "o3"}, {'o', 1, ""}, {'e', 3, ""}, {'e', 2, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(p.collect(c.letter, c.id), c.key) << c.letter << c.id;
    EXPECT_EQ(p.collected["e1"], 1);
    EXPECT_EQ(p.collected["o3"], 1);
    // The three removals that match no target must not add entries of their own.
    EXPECT_EQ(p.collected.size(), 2u);
    EXPECT_EQ(p.remainingOf("e1"), 9);
    EXPECT_EQ(p.remainingOf("e7"), 0);  // no target
    // 9 of e1 and 1 of o3 are still missing.
    EXPECT_EQ(p.remainingTotal(), 10);
    EXPECT_FALSE(p.isTargetFinish());
    // Counts past the requirement stay at 0 left.
    p.collected["e1"] = 15;
    p.collected["o3"] = 2;
    // With 15 of 10 collected the plain difference would be -5. Met targets stay in the map with 0
    // instead of dropping out.
    EXPECT_EQ(p.remainingTargets(), (std::map<std::string, int>{{"e1", 0}, {"o3", 0}}));
    EXPECT_TRUE(p.isTargetFinish());
}

TEST(LevelProgress, TheStarBarFillsByTargetsThenByBonusMoves) {
    LevelProgress p;
    p.start(20, {{"e1", 7}});
    // During play, whole percent steps up to 40: 3 of 7 targets give 17.
    struct Play {
        int remaining;
        double percent;
        int stars;
    } play[] = {{7, 0, 0}, {4, 17, 0}, {0, 40, 1}};
    for (const Play& c : play) {
        p.fillStarBar(c.remaining, 0);
        EXPECT_DOUBLE_EQ(p.starBarPercent, c.percent) << c.remaining << " left";
        EXPECT_EQ(p.starBarStars, c.stars) << c.remaining << " left";
    }
    // After the win each converted move adds 150 / 20 = 7.5 %, up to 100.
    p.finished = true;
    for (int i = 0; i < 4; ++i)
        p.fillStarBar(0, 1);
    // 40 from the targets plus four times 7.5.
    EXPECT_DOUBLE_EQ(p.starBarPercent, 70);
    EXPECT_EQ(p.starBarStars, 2);
    for (int i = 0; i < 5; ++i)
        p.fillStarBar(0, 1);
    // Five more moves would give 107.5, so the bar is capped.
    EXPECT_DOUBLE_EQ(p.starBarPercent, 100);
    EXPECT_EQ(p.starBarStars, 3);
    // Lit stars stay lit whatever the bar shows.
    p.finished = false;
    p.fillStarBar(7, 0);
    EXPECT_DOUBLE_EQ(p.starBarPercent, 0);
    EXPECT_EQ(p.starBarStars, 3);
}

TEST(LevelProgress, AStartForgetsTheLastRun) {
    LevelProgress p = progressOf(20, 12, 4);
    // 6 of the 12 pieces are left, which puts the bar at 20 % and gives the next start something
    // to clear.
    p.fillStarBar(6, 0);
    p.start(30, {{"e2", 5}});
    EXPECT_EQ(p.movesTotal, 30);
    EXPECT_EQ(p.movesUsed, 0);
    EXPECT_EQ(p.targetTotal, 5);
    EXPECT_EQ(p.collected["e2"], 0);
    EXPECT_DOUBLE_EQ(p.starBarPercent, 0);
    EXPECT_EQ(p.starBarStars, 0);
}
