/*
 * Checks how obstacles break, move and act during a turn. Some tests call the phases by hand, in
 * the order the rules need: eliminate or a strike sets marks, doEliminate removes what is marked,
 * down lets pieces fall, and doSpecialFunc runs the special obstacles, with 1 for the collector
 * and 2 for monsters and colour changers. Others let swap, advance or runToEnd drive the board
 * through time. Uids follow one piece or obstacle across these steps, since colours and ids can
 * repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RulesStage.h"

using namespace board;

namespace {
// A collectable over a collector at the bottom of column 5, under a creator.
Grid collectorColumn() {
    // Rows count up from the bottom. The collector's cell (0, 5) holds no piece and the creator's,
    // (10, 5), is no board cell, so a change here must be matched by the positions in
    // collectorAndCreator.
    return Grid::noLines().set(1, 5, "C").set(10, 5, ".").set(0, 5, "0");
}
std::vector<FixtureObstacle> collectorAndCreator() {
    return {obstacle(0, 5, 30, {{"specialType", "2"}}), obstacle(10, 5, 70, {{"specialType", "3"}})};
}
}  // namespace

TEST(RulesObstacles, ACoverUnderAPieceGoesWithIt) {
    RulesStage s(mapOf(Grid::noLines().run(4, 2, 4, "7"),
                       {obstacle(4, 3, 5, {{"canThrough", "true"}, {"eliminateType", "0"}})}, "o5-1"));
    ASSERT_TRUE(s.rules.recursionEliminate(-1, -1, -1, -1));
    s.rules.runToEnd();
    EXPECT_EQ(s.stackSize(4, 3), 0u);
    // The level counts its target (and its task) once.
    std::vector<BoardEvent> broke = s.level.of(BoardEvent::OBSTACLE_REMOVED);
    ASSERT_EQ(broke.size(), 1u);
    EXPECT_EQ(broke[0].id, 5);
    EXPECT_EQ(broke[0].a, cellIndex(4, 3));
}

TEST(RulesObstacles, AProtectingCoverBreaksFirstAndThePieceGoesNext) {
    RulesStage s(mapOf(
        Grid::noLines().run(4, 2, 4, "7"),
        {obstacle(4, 3, 11, {{"canThrough", "true"}, {"protectElement", "true"}, {"eliminateType", "0"}})}));
    int guarded = s.at(4, 3).uid;
    ASSERT_TRUE(s.rules.eliminate(-1, -1, -1, -1));
    // The cover goes in this wave along with the 7s at columns 2 and 4; the guarded piece itself
    // was not marked.
    s.rules.doEliminate();
    EXPECT_EQ(s.stackSize(4, 3), 0u);
    EXPECT_EQ(s.at(4, 3).uid, guarded);
    EXPECT_EQ(s.token(4, 3), "7");
    // The next match takes the piece itself: new 7s beside it.
    for (int c : {2, 4})
        s.at(4, c) = s.state().makePiece(7, 7);
    ASSERT_TRUE(s.rules.eliminate(-1, -1, -1, -1));
    EXPECT_TRUE(s.at(4, 3).marked);
}

// Removal works down from the top and halts at the first unmarked obstacle: with only the bottom
// one marked, both stay.
TEST(RulesObstacles, StackedMarkedObstaclesGoTogetherAnUnmarkedOneStopsTheRemoval) {
    struct Case {
        bool bottomMarked, topMarked;
        size_t left;
    } cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 2}};
    for (const Case& c : cases) {
        RulesStage s(mapOf(Grid::noLines(), {obstacle(5, 5, 20, {{"canThrough", "true"}}),
                                             obstacle(5, 5, 21, {{"canThrough", "true"}})}));
        auto& stack = s.state().stacks[cellIndex(5, 5)];
        ASSERT_EQ(stack.size(), 2u);
        stack[0].marked = c.bottomMarked;
        stack[1].marked = c.topMarked;
        s.rules.doEliminate();
        EXPECT_EQ(s.stackSize(5, 5), c.left) << c.bottomMarked << c.topMarked;
    }
}

TEST(RulesObstacles, JumpingMonsterStaysWithoutAFreeNeighbourAndPicksOneOtherwise) {
    FixtureObstacle monster = obstacle(5, 5, 80, {{"specialType", "8"}});
    std::vector<FixtureObstacle> closed = {monster};
    for (auto [r, c] : std::vector<std::pair<int, int>>{{6, 5}, {4, 5}, {5, 6}, {5, 4}})
        closed.push_back(obstacle(r, c, 3));
    // Obstacles on the four neighbours leave the monster nowhere to land, so the phase returns 0:
    // no time to wait.
    RulesStage stuck(mapOf(Grid::noLines(), closed));
    EXPECT_EQ(stuck.rules.doSpecialFunc(2), 0);
    EXPECT_EQ(stuck.stackSize(5, 5), 1u);
    EXPECT_EQ(stuck.level.count(BoardEvent::MONSTER_JUMPED), 0u);

    // Two free neighbours (above and right): the seed decides, and both happen.
    std::set<std::pair<int, int>> landed;
    // Landing cells gather over twelve seeds, so the check for 2 needs both choices to turn up.
    for (long seed = 1; seed <= 12; ++seed) {
        RulesStage s(mapOf(Grid::noLines(), {obstacle(4, 5, 3), obstacle(5, 4, 3), monster}), seed);
        EXPECT_EQ(s.rules.doSpecialFunc(2), 500);
        for (auto cell : {std::pair{6, 5}, std::pair{5, 6}})
            if (s.top(cell.first, cell.second)) landed.insert(cell);
        EXPECT_EQ(s.stackSize(5, 5), 0u);
        ASSERT_EQ(s.level.count(BoardEvent::MONSTER_JUMPED), 1u);
        EXPECT_EQ(s.level.of(BoardEvent::MONSTER_JUMPED)[0].a, cellIndex(5, 5));
    }
    EXPECT_EQ(landed.size(), 2u);
}

TEST(RulesObstacles, AMonsterUnderAGateJumpsAndLeavesTheGate) {
    // The gate is listed last and so lies on top of the monster, which must leave from under it.
    // With three neighbours blocked, (6, 5) is the one way out.
    std::vector<FixtureObstacle> stack = {obstacle(5, 5, 18, {{"specialType", "8"}}),
                                          obstacle(5, 5, 14, {{"specialType", "1"}, {"gateType", "2"}})};
    for (auto [r, c] : std::vector<std::pair<int, int>>{{4, 5}, {5, 6}, {5, 4}})
        stack.push_back(obstacle(r, c, 21));
    RulesStage s(mapOf(Grid::noLines(), stack));
    int gate = s.top(5, 5)->uid;
    EXPECT_EQ(s.rules.doSpecialFunc(2), 500);
    ASSERT_EQ(s.stackSize(5, 5), 1u);
    EXPECT_EQ(s.top(5, 5)->uid, gate);
    ASSERT_NE(s.top(6, 5), nullptr);
    EXPECT_EQ(s.top(6, 5)->specialType, JUMP_MONSTER);
    // Jumping on, it stands in exactly one stack and the gate stays put.
    int monster = s.top(6, 5)->uid;
    for (int turn = 0; turn < 4; ++turn) {
        s.rules.doSpecialFunc(2);
        // Counting over the whole board catches both a lost monster (0) and one left behind as a
        // copy (2).
        int seen = 0;
        for (const auto& cell : s.state().stacks)
            seen +=
                std::count_if(cell.begin(), cell.end(), [&](const Obstacle& o) { return o.uid == monster; });
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(s.state().stacks[cellIndex(5, 5)].front().uid, gate);
    }
}

TEST(RulesObstacles, JumpingMonsterStopsItsPieceFromMatching) {
    // The monster sits on the middle 7 and splits the run into single pieces, leaving no line.
    RulesStage s(mapOf(Grid::noLines().run(4, 2, 4, "7"), {obstacle(4, 3, 80, {{"specialType", "8"}})}));
    EXPECT_FALSE(s.state().judgeSameElementType(4, 3, 7));
    EXPECT_FALSE(s.rules.eliminate(-1, -1, -1, -1));
}

TEST(RulesObstacles, ACanMoveObstacleRecordsTheCellItSlidTo) {
    RulesStage s(mapOf(Grid::noLines(), {obstacle(5, 5, 9, {{"canMove", "true"}, {"eliminateType", "3"}})}));
    int chain = s.top(5, 5)->uid;
    s.rules.exchange(5, 5, 5, 6);
    ASSERT_NE(s.top(5, 6), nullptr);
    EXPECT_EQ(s.top(5, 6)->uid, chain);
    EXPECT_EQ(s.top(5, 5), nullptr);
}

TEST(RulesObstacles, TheColourChangerRepaintsItsPieceAtTheEndOfAMove) {
    LevelMapFixture f =
        mapOf(Grid::noLines(), {obstacle(5, 5, 12, {{"canThrough", "true"}, {"eliminateType", "0"}})});
    // With 4 as the one weighted colour the repaint has a certain outcome.
    f.weights = {{4, 100}};
    RulesStage s(f);
    // Phase 1 leaves the changer alone; it acts in phase 2, at the end of the move.
    EXPECT_EQ(s.rules.doSpecialFunc(1), 0);
    EXPECT_NE(s.at(5, 5).type, 4);
    s.rules.doSpecialFunc(2);
    EXPECT_EQ(s.at(5, 5).type, 4);
    EXPECT_EQ(s.at(5, 5).id, 4);
    std::vector<BoardEvent> changed = s.level.of(BoardEvent::COLOUR_CHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].a, cellIndex(5, 5));
    EXPECT_EQ(changed[0].id, 4);
}

TEST(RulesObstacles, AColourChangerFallsWithItsPiece) {
    RulesStage s(mapOf(Grid::noLines(), {obstacle(5, 5, 12, {{"canThrough", "true"}, {"canDown", "true"}})}));
    int changer = s.top(5, 5)->uid;
    int piece = s.at(5, 5).uid;
    // Emptying the cell below gives the column a gap: the piece at (5, 5) drops one row to (4, 5),
    // and its cover must arrive with it.
    s.at(4, 5).marked = true;
    s.rules.doEliminate();
    s.rules.down();
    EXPECT_EQ(s.at(4, 5).uid, piece);
    ASSERT_NE(s.top(4, 5), nullptr);
    EXPECT_EQ(s.top(4, 5)->uid, changer);
}

TEST(RulesObstacles, ACollectableAboveTheCollectorIsTakenAndCounted) {
    RulesStage s(mapOf(collectorColumn(), collectorAndCreator(), "e50-2"));
    // This only starts the collection and returns the time to wait; the count is made later,
    // during the advance.
    EXPECT_EQ(s.rules.doSpecialFunc(1), BoardRules::kSwapMs);
    ASSERT_EQ(s.level.count(BoardEvent::COLLECTION_STARTED), 1u);
    s.rules.advance(450);
    EXPECT_EQ(s.level.collected["e50"], 1);
    std::vector<BoardEvent> removed = s.level.of(BoardEvent::PIECE_REMOVED);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].value, 1);  // a collection
    EXPECT_NE(s.token(1, 5), "C");
    s.rules.advance(200);
    // Targets remain, so the next creator piece is a new collectable.
    EXPECT_TRUE(s.rules.nextSpawnCollectable || s.token(9, 5) == "C") << s.text();
}

// The turn reaches its end while the collector is still taking its piece: the end waits for
// it, so the last target counts and the level is decided instead of the board going idle.
TEST(RulesObstacles, AMoveEndsOnlyOnceItsCollectionHasLanded) {
    // A swap far from the collector makes a line; its turn reaches the collector's hook.
    Grid g = collectorColumn().run(7, 1, 2, "1").set(8, 3, "1");
    RulesStage s(mapOf(g, collectorAndCreator(), "e50-1"));
    ASSERT_EQ(s.token(1, 5), "C");
    // Dragging the 1 at (8, 3) down to (7, 3) completes 1 1 1 in columns 1 to 3 of row 7.
    s.swap(8, 3, 7, 3);
    EXPECT_EQ(s.level.collected["e50"], 1) << s.text();
    EXPECT_TRUE(s.level.finished);
    EXPECT_EQ(s.rules.levelState, LevelState::TARGETS_MET);
    // The board settled after the collection, not before it.
    size_t landed = 0, settled = 0;
    for (size_t i = 0; i < s.level.heard.size(); ++i) {
        const BoardEvent& e = s.level.heard[i];
        if (e.kind == BoardEvent::PIECE_REMOVED && e.value == 1) landed = i;
        // Keeps the first SETTLED, where an end that came too early would show. Index 0 stands for
        // none heard, and then the check below fails.
        if (e.kind == BoardEvent::SETTLED && !settled) settled = i;
    }
    EXPECT_LT(landed, settled);
}

// In the last case the type 3 on top shields the marked one below it, so 1 is marked and 2 stay.
TEST(RulesObstacles, AShovelStrikeBreaksAStackExceptWhatNeverBreaks) {
    // Every obstacle of the stack is marked unless its eliminateType is 3, and removal runs
    // from the top while marked.
    struct Case {
        std::vector<int> eliminateTypes;  // bottom first
        int marked;
        size_t left;
    } cases[] = {{{0, 1, 0}, 3, 0}, {{3, 0, 1}, 2, 1}, {{0, 3}, 1, 2}};
    for (const Case& c : cases) {
        std::vector<FixtureObstacle> stack;
        for (int t : c.eliminateTypes)
            stack.push_back(
                obstacle(5, 5, 20 + t, {{"canThrough", "true"}, {"eliminateType", std::to_string(t)}}));
        RulesStage s(mapOf(Grid::noLines(), stack));
        // The result counts obstacles, not the piece, which is marked as well.
        EXPECT_EQ(s.rules.markShovelStrike(5, 5), c.marked);
        EXPECT_TRUE(s.at(5, 5).marked);
        s.rules.doEliminate();
        EXPECT_EQ(s.stackSize(5, 5), c.left);
    }
}

// Types 2 and 3 break by no match; canEliminatedByEffect makes type 3 breakable after all.
// canBreak is asked of an obstacle filled in by hand, so no board is built.
TEST(RulesObstacles, AnObstacleCanBreakWhenSomeMatchOrAStrikeBreaksIt) {
    struct Case {
        int eliminateType;
        bool byEffect, breaks;
    } cases[] = {{0, false, true}, {1, false, true}, {2, false, false}, {3, false, false}, {3, true, true},
                 {4, false, true}, {5, false, true}, {6, false, true},  {7, false, true}};
    for (const Case& c : cases) {
        Obstacle o;
        o.id = 3;
        o.eliminateType = static_cast<EliminateType>(c.eliminateType);
        o.canEliminatedByEffect = c.byEffect;
        o.zorder = 102;
        EXPECT_EQ(o.canBreak(), c.breaks)
            << "eliminateType " << c.eliminateType << ", by effect " << c.byEffect;
    }
}
