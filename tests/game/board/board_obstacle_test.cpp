#include <gtest/gtest.h>

#include <algorithm>

#include "BoardStage.h"

namespace {
LevelMapFixture mapTargeting(const Grid& g, std::vector<FixtureObstacle> obstacles, std::string targets) {
    LevelMapFixture f = mapOf(g, std::move(obstacles));
    f.targets = std::move(targets);
    return f;
}

Grid withRowOfSevens(int row, int c0, int c1) {
    return Grid::noLines().run(row, c0, c1, "7");
}

size_t stackSize(const BoardStage& s, int r, int c) {
    return s.board->obstructionGrid[board::cellIndex(r, c)].size();
}
}  // namespace

TEST(BoardObstacles, ACoverUnderAPieceGoesWithIt) {
    BoardStage s(mapTargeting(withRowOfSevens(4, 2, 4),
                              {obstacle(4, 3, 5, {{"canThrough", "true"}, {"eliminateType", "0"}})}, "o5-1"));
    ASSERT_TRUE(s.board->recursionEliminate(-1, -1, -1, -1));
    s.settle();
    EXPECT_EQ(stackSize(s, 4, 3), 0u);
    EXPECT_EQ(s.scene->collected["o5"], 1);
    EXPECT_EQ(s.scene->levelTaskCounts[TaskType::REMOVE_OBSTACLE], 1);
}

TEST(BoardObstacles, AProtectingCoverBreaksFirstAndThePieceGoesNext) {
    BoardStage s(mapOf(
        withRowOfSevens(4, 2, 4),
        {obstacle(4, 3, 11, {{"canThrough", "true"}, {"protectElement", "true"}, {"eliminateType", "0"}})}));
    EliminateElement* guarded = s.at(4, 3);
    ASSERT_TRUE(s.board->eliminate(-1, -1, -1, -1));
    s.board->doEliminate();
    EXPECT_EQ(stackSize(s, 4, 3), 0u);
    EXPECT_TRUE(guarded->hasSprite());
    // The next match takes the piece itself: new 7s beside it.
    for (int c : {2, 4})
        *s.piece(4, c) = s.board->rules.state.makePiece(7, 7);
    ASSERT_TRUE(s.board->eliminate(-1, -1, -1, -1));
    EXPECT_TRUE(s.piece(4, 3)->marked);
}

TEST(BoardObstacles, StackedMarkedObstaclesGoTogetherAnUnmarkedOneStopsTheRemoval) {
    struct Case {
        bool bottomMarked, topMarked;
        size_t left;
    } cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 2}};
    for (const Case& c : cases) {
        BoardStage s(mapOf(Grid::noLines(), {obstacle(5, 5, 20, {{"canThrough", "true"}}),
                                             obstacle(5, 5, 21, {{"canThrough", "true"}})}));
        auto& stack = s.board->rules.state.stacks[board::cellIndex(5, 5)];
        ASSERT_EQ(stack.size(), 2u);
        stack[0].marked = c.bottomMarked;
        stack[1].marked = c.topMarked;
        s.board->doEliminate();
        EXPECT_EQ(stackSize(s, 5, 5), c.left) << c.bottomMarked << c.topMarked;
    }
}

TEST(BoardObstacles, JumpingMonsterStaysWithoutAFreeNeighbourAndPicksOneOtherwise) {
    Grid closed = Grid::noLines();
    std::vector<FixtureObstacle> blockers;
    for (auto [r, c] : std::vector<std::pair<int, int>>{{6, 5}, {4, 5}, {5, 6}, {5, 4}})
        blockers.push_back(obstacle(r, c, 3));
    auto monster = obstacle(5, 5, 80, {{"specialType", "8"}});
    blockers.push_back(monster);
    BoardStage stuck(mapOf(closed, blockers));
    EXPECT_FLOAT_EQ(stuck.board->doSpecialFunc(2), 0.f);
    EXPECT_EQ(stackSize(stuck, 5, 5), 1u);

    // Two free neighbours (above and right): the seed decides, and both happen.
    std::set<std::pair<int, int>> landed;
    for (long seed = 1; seed <= 12; ++seed) {
        std::vector<FixtureObstacle> some = {obstacle(4, 5, 3), obstacle(5, 4, 3), monster};
        BoardStage s(mapOf(Grid::noLines(), some), seed);
        EXPECT_FLOAT_EQ(s.board->doSpecialFunc(2), 0.5f);
        for (auto cell : {std::pair{6, 5}, std::pair{5, 6}})
            if (s.board->topObstruction(cell.first, cell.second)) landed.insert(cell);
        EXPECT_EQ(stackSize(s, 5, 5), 0u);
    }
    EXPECT_EQ(landed.size(), 2u);
}

TEST(BoardObstacles, AMonsterUnderAGateJumpsAndLeavesTheGate) {
    std::vector<FixtureObstacle> stack = {obstacle(5, 5, 18, {{"specialType", "8"}}),
                                          obstacle(5, 5, 14, {{"specialType", "1"}, {"gateType", "2"}})};
    for (auto [r, c] : std::vector<std::pair<int, int>>{{4, 5}, {5, 6}, {5, 4}})
        stack.push_back(obstacle(r, c, 21));
    BoardStage s(mapOf(Grid::noLines(), stack));
    Obstruction* gate = s.board->topObstruction(5, 5);
    EXPECT_FLOAT_EQ(s.board->doSpecialFunc(2), 0.5f);
    ASSERT_EQ(stackSize(s, 5, 5), 1u);
    EXPECT_EQ(s.board->topObstruction(5, 5), gate);
    EXPECT_EQ(s.board->topObstruction(6, 5)->specialType, Obstruction::JUMP_MONSTER);
    // Jumping on, it stands in exactly one stack and the gate stays put.
    Obstruction* monster = s.board->topObstruction(6, 5);
    for (int turn = 0; turn < 4; ++turn) {
        s.h.advance(1.0);
        s.board->doSpecialFunc(2);
        int seen = 0;
        for (const auto& cell : s.board->obstructionGrid)
            seen += std::count(cell.begin(), cell.end(), monster);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(s.board->obstructionGrid[board::cellIndex(5, 5)].front(), gate);
    }
}

TEST(BoardObstacles, JumpingMonsterStopsItsPieceFromMatching) {
    Grid g = withRowOfSevens(4, 2, 4);
    BoardStage s(mapOf(g, {obstacle(4, 3, 80, {{"specialType", "8"}})}));
    EXPECT_FALSE(s.board->judgeSameElementType(4, 3, 7));
    EXPECT_FALSE(s.board->eliminate(-1, -1, -1, -1));
}

TEST(BoardObstacles, ACanMoveObstacleRecordsTheCellItSlidTo) {
    Grid g = Grid::noLines();
    BoardStage s(mapOf(g, {obstacle(5, 5, 9, {{"canMove", "true"}, {"eliminateType", "3"}})}));
    Obstruction* chain = s.board->topObstruction(5, 5);
    s.board->exchange(5, 5, 5, 6);
    EXPECT_EQ(chain->row, 5);
    EXPECT_EQ(chain->col, 6);
    EXPECT_EQ(s.board->topObstruction(5, 6), chain);
}

TEST(BoardObstacles, RemovalFramesOfIds22And12) {
    for (auto [id, frames] : {std::pair{22, 1}, std::pair{12, 23}, std::pair{5, 5}}) {
        BoardStage s(mapOf(Grid::noLines(), {obstacle(5, 5, id, {{"canThrough", "true"}})}));
        Obstruction* o = s.board->topObstruction(5, 5);
        engine::Node* parent = o->getParent();
        size_t before = parent->getChildrenCount();
        s.topObstacle(5, 5)->marked = true;
        s.board->doEliminate();
        // The removed obstacle is gone and its removal sprite stands in its place.
        ASSERT_EQ(parent->getChildrenCount(), before);
        engine::Sprite* shown = nullptr;
        for (engine::Node* n : parent->getChildren())
            if (auto* sp = dynamic_cast<engine::Sprite*>(n)) shown = sp;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getFileName(), "effect/remove_ani_" + std::to_string(frames) + "_1.png") << id;
    }
}

TEST(BoardObstacles, TheColourChangerRepaintsItsPieceAtTheEndOfAMove) {
    LevelMapFixture f =
        mapOf(Grid::noLines(), {obstacle(5, 5, 12, {{"canThrough", "true"}, {"eliminateType", "0"}})});
    f.weights = {{4, 100}};
    BoardStage s(f);
    EXPECT_FLOAT_EQ(s.board->doSpecialFunc(1), 0.f);
    EXPECT_NE(s.piece(5, 5)->type, 4);
    s.board->doSpecialFunc(2);
    EXPECT_EQ(s.piece(5, 5)->type, 4);
    EXPECT_EQ(s.piece(5, 5)->id, 4);
}

TEST(BoardObstacles, AColourChangerFallsWithItsPiece) {
    LevelMapFixture f =
        mapOf(Grid::noLines(), {obstacle(5, 5, 12, {{"canThrough", "true"}, {"canDown", "true"}})});
    BoardStage s(f);
    Obstruction* changer = s.board->topObstruction(5, 5);
    EliminateElement* piece = s.at(5, 5);
    s.piece(4, 5)->marked = true;
    s.board->doEliminate();
    s.board->down();
    EXPECT_EQ(s.at(4, 5), piece);
    EXPECT_EQ(s.board->topObstruction(4, 5), changer);
    EXPECT_EQ(changer->row, 4);
}

TEST(BoardObstacles, ACollectableAboveTheCollectorIsTakenAndCounted) {
    Grid g = Grid::noLines().set(1, 5, "C").set(10, 5, ".");
    g.set(0, 5, "0");
    LevelMapFixture f = mapTargeting(
        g, {obstacle(0, 5, 30, {{"specialType", "2"}}), obstacle(10, 5, 70, {{"specialType", "3"}})},
        "e50-2");
    BoardStage s(f);
    EXPECT_FLOAT_EQ(s.board->doSpecialFunc(1), 0.2f);
    s.h.advance(0.45);
    EXPECT_EQ(s.scene->collected["e50"], 1);
    EXPECT_FALSE(s.token(1, 5) == "C");
    s.h.advance(0.2);
    // Targets remain, so the next creator piece is a new collectable.
    EXPECT_TRUE(s.board->nextSpawnCollectable || s.token(9, 5) == "C") << s.text();
}

// The turn reaches its end while the collector is still taking its piece: the end waits for
// it, so the last target counts and the level is decided instead of the board going idle.
TEST(BoardObstacles, AMoveEndsOnlyOnceItsCollectionHasLanded) {
    // A swap far from the collector makes a line; its turn reaches the collector's hook.
    Grid g = Grid::noLines().set(1, 5, "C").set(10, 5, ".");
    g.set(0, 5, "0").run(7, 1, 2, "1").set(8, 3, "1");
    LevelMapFixture f = mapTargeting(
        g, {obstacle(0, 5, 30, {{"specialType", "2"}}), obstacle(10, 5, 70, {{"specialType", "3"}})},
        "e50-1");
    BoardStage s(f);
    ASSERT_EQ(s.token(1, 5), "C");
    s.swap(8, 3, 7, 3);
    s.settle();
    EXPECT_EQ(s.scene->collected["e50"], 1) << s.text();
    EXPECT_TRUE(s.scene->finished);
    EXPECT_EQ(s.board->levelState, LevelState::TARGETS_MET);
}

TEST(BoardObstacles, AShovelStrikeBreaksAStackExceptWhatNeverBreaks) {
    // The shovel's rule: every obstacle of the stack is
    // marked unless its eliminateType is 3, and removal runs from the top while marked.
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
        BoardStage s(mapOf(Grid::noLines(), stack));
        EXPECT_EQ(s.board->markShovelStrike(5, 5), c.marked);
        EXPECT_TRUE(s.piece(5, 5)->marked);
        s.board->doEliminate();
        EXPECT_EQ(stackSize(s, 5, 5), c.left);
    }
}

TEST(BoardObstacles, AnObstacleCanBreakWhenSomeMatchOrAStrikeBreaksIt) {
    engine::Harness h;
    struct Case {
        int eliminateType;
        bool byEffect, breaks;
    } cases[] = {{0, false, true}, {1, false, true}, {2, false, false}, {3, false, false}, {3, true, true},
                 {4, false, true}, {5, false, true}, {6, false, true},  {7, false, true}};
    for (const Case& c : cases) {
        Obstruction* o =
            Obstruction::create({.id = 3,
                                 .cell = {5, 5},
                                 .eliminateType = static_cast<board::EliminateType>(c.eliminateType),
                                 .canEliminatedByEffect = c.byEffect,
                                 .zorder = 102});
        EXPECT_EQ(o->canBreak(), c.breaks)
            << "eliminateType " << c.eliminateType << ", by effect " << c.byEffect;
    }
}
