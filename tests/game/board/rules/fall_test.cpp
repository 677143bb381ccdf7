#include <gtest/gtest.h>

#include <set>

#include "RulesStage.h"

using namespace board;

namespace {
// Clears cells (as a removal would) and runs the fall computation.
void clearAndFall(RulesStage& s, std::vector<std::pair<int, int>> cells) {
    for (auto [r, c] : cells)
        s.at(r, c).marked = true;
    s.rules.doEliminate();
    s.rules.down();
}
// The no-line picture with a creator in place of the top cell of column 4.
LevelMapFixture columnUnderACreator() {
    return mapOf(Grid::noLines().set(10, 4, "."), {obstacle(10, 4, 16, {{"specialType", "3"}})});
}
}  // namespace

TEST(RulesFall, TwoHolesAtTheBottomNeedTwoPassesAndTheCreatorPieceWaits) {
    RulesStage s(columnUnderACreator());
    int above = s.at(2, 4).uid;
    clearAndFall(s, {{0, 4}, {1, 4}});
    // Pass 1 and pass 2 move every piece of the column down by one; pass 3 finds nothing.
    EXPECT_EQ(s.rules.getMaxElementStep(), 3);
    EXPECT_EQ(s.at(0, 4).uid, above);
    std::vector<int> passes;
    for (const BoardEvent& e : s.level.of(BoardEvent::PIECE_FELL))
        if (e.uid == above) passes.push_back(e.value);
    EXPECT_EQ(passes, (std::vector<int>{1, 2}));
    // The creator filled the top cell of the column in both passes: the second new piece
    // comes in pass 2, so it waits one pass before it shows.
    std::vector<BoardEvent> made = s.level.of(BoardEvent::PIECE_MADE);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].value, 1);
    EXPECT_EQ(made[1].value, 2);
    EXPECT_EQ(made[1].b, cellIndex(9, 4));
    EXPECT_EQ(made[1].a, cellIndex(10, 4));
    EXPECT_EQ(s.at(9, 4).uid, made[1].uid);
    EXPECT_EQ(s.at(8, 4).uid, made[0].uid);
}

TEST(RulesFall, AOnePassFallReportsTwoSteps) {
    RulesStage s(mapOf(Grid::noLines()));
    clearAndFall(s, {{10, 3}});  // the top cell: nothing above to fall
    EXPECT_EQ(s.rules.getMaxElementStep(), 1);
    clearAndFall(s, {{9, 2}});
    EXPECT_EQ(s.rules.getMaxElementStep(), 2);
}

TEST(RulesFall, ABoardWithoutACreatorKeepsItsHoles) {
    RulesStage s(mapOf(Grid::noLines()));
    s.swap(8, 9, 9, 9);
    // The three 6s went and nothing refills the top row above them.
    int holes = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            holes += s.token(r, c) == "0";
    EXPECT_GE(holes, 3) << s.text();
    EXPECT_EQ(s.token(10, 8), "0");
}

TEST(RulesFall, ABlockedCellAboveMakesThePieceSlideInDiagonally) {
    for (long seed = 1; seed <= 4; ++seed) {
        RulesStage s(mapOf(Grid::noLines(), {obstacle(5, 5, 3)}), seed);  // a blocker: gives no piece
        int left = s.at(5, 4).uid, right = s.at(5, 6).uid;
        clearAndFall(s, {{4, 5}});
        int filled = s.at(4, 5).uid;
        EXPECT_TRUE(filled == left || filled == right) << s.text();
    }
}

TEST(RulesFall, ACellWhoseObstacleLetsNothingThroughIsNeverRefilled) {
    RulesStage s(mapOf(Grid::noLines(), {obstacle(4, 5, 3, {{"eliminateType", "3"}})}));
    clearAndFall(s, {{4, 5}});
    EXPECT_EQ(s.token(4, 5), "0");
    EXPECT_EQ(s.rules.getMaxElementStep(), 1);
}

TEST(RulesFall, WallsStopStraightFallsAndSlides) {
    struct Case {
        const char* name;
        std::vector<FixtureObstacle> walls;
        std::vector<std::pair<int, int>> allowedSources;  // empty = the hole stays
    } cases[] = {
        {"top wall of the hole: slide instead",
         {obstacle(4, 5, 60, {{"specialType", "4"}})},
         {{5, 4}, {5, 6}}},
        {"bottom wall above, and left/right walls of the hole",
         {obstacle(5, 5, 61, {{"specialType", "6"}}), obstacle(4, 5, 62, {{"specialType", "7"}}),
          obstacle(4, 5, 63, {{"specialType", "5"}, {"canThrough", "true"}})},
         {}},
        {"a right wall keeps only the left slide",
         {obstacle(4, 5, 60, {{"specialType", "4"}}),
          obstacle(4, 5, 63, {{"specialType", "5"}, {"canThrough", "true"}})},
         {{5, 4}}},
        // A slide passes the corner between the source and the cell beside the hole.
        {"a top wall on the left neighbour keeps only the right slide",
         {obstacle(4, 5, 60, {{"specialType", "4"}}), obstacle(4, 4, 64, {{"specialType", "4"}})},
         {{5, 6}}},
        {"a top wall on the right neighbour keeps only the left slide",
         {obstacle(4, 5, 60, {{"specialType", "4"}}), obstacle(4, 6, 64, {{"specialType", "4"}})},
         {{5, 4}}},
        {"a bottom wall under the left source keeps only the right slide",
         {obstacle(4, 5, 60, {{"specialType", "4"}}), obstacle(5, 4, 61, {{"specialType", "6"}})},
         {{5, 6}}},
        {"a bottom wall under the right source keeps only the left slide",
         {obstacle(4, 5, 60, {{"specialType", "4"}}), obstacle(5, 6, 61, {{"specialType", "6"}})},
         {{5, 4}}},
    };
    for (const Case& c : cases) {
        std::vector<FixtureObstacle> walls = c.walls;
        // Walls of the hole must let pieces in: the top of the stack decides.
        for (auto& w : walls)
            w.props["canThrough"] = {"bool", "true"};
        RulesStage s(mapOf(Grid::noLines(), walls));
        std::set<int> allowed;
        for (auto [r, col] : c.allowedSources)
            allowed.insert(s.at(r, col).uid);
        clearAndFall(s, {{4, 5}});
        if (allowed.empty()) {
            EXPECT_EQ(s.token(4, 5), "0") << c.name << "\n" << s.text();
            continue;
        }
        EXPECT_EQ(allowed.count(s.at(4, 5).uid), 1u) << c.name << "\n" << s.text();
    }
}

TEST(RulesFall, APieceFallingIntoAnEntryGateComesOutOfTheExit) {
    auto gate = [](int row, int col, int type) {
        return obstacle(row, col, 40 + type,
                        {{"specialType", "1"}, {"gateId", "1"}, {"gateType", std::to_string(type)}});
    };
    RulesStage s(mapOf(Grid::noLines(), {gate(6, 2, 2), gate(3, 7, 1)}));
    int entering = s.at(6, 2).uid;
    int aboveExit = s.at(4, 7).uid;
    clearAndFall(s, {{3, 7}});
    EXPECT_EQ(s.at(3, 7).uid, entering) << s.text();
    EXPECT_EQ(s.at(4, 7).uid, aboveExit);  // the exit takes nothing from above
    // One fall, from the entry's cell to the exit's: whoever draws it shows the jump.
    std::vector<BoardEvent> fell;
    for (const BoardEvent& e : s.level.of(BoardEvent::PIECE_FELL))
        if (e.uid == entering) fell.push_back(e);
    ASSERT_EQ(fell.size(), 1u);
    EXPECT_EQ(fell[0].a, cellIndex(6, 2));
    EXPECT_EQ(fell[0].b, cellIndex(3, 7));
}

TEST(RulesFall, ExactlyTheNextCreatorPieceIsACollectable) {
    RulesStage s(columnUnderACreator());
    s.rules.nextSpawnCollectable = true;
    clearAndFall(s, {{8, 4}, {9, 4}});
    EXPECT_FALSE(s.rules.nextSpawnCollectable);
    int collectables = 0;
    for (int r = 0; r < 11; ++r)
        collectables += s.token(r, 4) == "C";
    EXPECT_EQ(collectables, 1) << s.text();
    EXPECT_TRUE(s.at(9, 4).id == kCollectableId || s.at(8, 4).id == kCollectableId);
}

TEST(RulesFall, NewPiecesFollowTheMapsWeights) {
    LevelMapFixture f = mapOf(Grid::noLines());
    f.weights = {{3, 100}};
    RulesStage s(f);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(s.state().drawElementId(), 3);
    LevelMapFixture none = f;
    none.weights = {{1, 0}};
    RulesStage t(none);
    EXPECT_EQ(t.state().drawElementId(), 1);  // weights that never reach the draw fall back to 1
}

TEST(RulesFall, AFallingLockStaysOnItsPiece) {
    // The locked piece drops into (3, 3) in pass 1; (2, 4), blocked above and on its right,
    // can then only take from (3, 3), whose piece has moved already in this pass.
    for (long seed = 1; seed <= 4; ++seed) {
        RulesStage s(mapOf(Grid::noLines().set(3, 5, "."), {obstacle(4, 3, 8,
                                                                     {{"canMove", "true"},
                                                                      {"canDown", "true"},
                                                                      {"protectElement", "true"},
                                                                      {"canEliminatedByEffect", "true"},
                                                                      {"eliminateType", "0"}}),
                                                            obstacle(3, 4, 21, {{"eliminateType", "3"}})}),
                     seed);
        int locked = s.at(4, 3).uid, lock = s.top(4, 3)->uid;
        clearAndFall(s, {{2, 3}, {2, 4}});
        int at = s.cellOf(locked);
        ASSERT_GE(at, 0);
        const Obstacle* top = s.top(at / kCols, at % kCols);
        ASSERT_NE(top, nullptr) << s.text();
        EXPECT_EQ(top->uid, lock) << s.text();
    }
}

TEST(RulesFall, TwelveRemovalsAndOneFallSayGood) {
    Grid g = Grid::noLines();
    // Four rows of three side by side at the bottom, made to go in one wave.
    for (int r = 0; r < 4; ++r)
        g.run(r, 1, 3, r % 2 ? "7" : "8");
    RulesStage s(mapOf(g));
    s.rules.comboCount = 0;
    ASSERT_TRUE(s.rules.recursionEliminate(-1, -1, -1, -1));
    s.rules.runToEnd();
    // Twelve removals and the fall make 13, so the combo word of strength 2 ("Good"), once.
    std::vector<BoardEvent> combos = s.level.of(BoardEvent::COMBO);
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_EQ(combos[0].value, 2);
}

TEST(RulesFall, RefillableCellsAreThoseTheFallsReachFromACreator) {
    auto creator = [](int col) { return obstacle(10, col, 16, {{"specialType", "3"}}); };
    auto column = [](int col, int from, int to) {
        std::set<std::pair<int, int>> cells;
        for (int r = from; r <= to; ++r)
            cells.insert({r, col});
        return cells;
    };
    auto both = [](std::set<std::pair<int, int>> a, const std::set<std::pair<int, int>>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        std::vector<int> creatorColumns;
        std::vector<FixtureObstacle> more;
        std::set<std::pair<int, int>> refillable;
    } cases[] = {
        // A column under no creator takes from above only, so never from its fed neighbour.
        {"one creator", {4}, {}, column(4, 0, 9)},
        {"a blocker in the column", {4}, {obstacle(5, 4, 3)}, column(4, 6, 9)},
        // Under the blocker the falls slide in from the fed column beside, then go straight on.
        {"a fed column beside the blocker",
         {3, 4},
         {obstacle(5, 4, 3)},
         both(column(3, 0, 9), both(column(4, 0, 4), column(4, 6, 9)))},
        // The exit gate fills from its entry gate, past the blocker; the cell under the entry gets nothing.
        {"a warp gate round a blocker",
         {4},
         {obstacle(5, 4, 3), obstacle(7, 4, 14, {{"specialType", "1"}, {"gateType", "2"}, {"gateId", "1"}}),
          obstacle(3, 4, 15, {{"specialType", "1"}, {"gateType", "1"}, {"gateId", "1"}})},
         both(column(4, 0, 3), column(4, 7, 9))},
        {"a fence under the creator's cell",
         {4},
         {obstacle(9, 4, 9, {{"specialType", "6"}, {"canThrough", "true"}})},
         column(4, 9, 9)},
    };
    for (const Case& c : cases) {
        Grid g = Grid::noLines();
        std::vector<FixtureObstacle> obstacles = c.more;
        for (int col : c.creatorColumns) {
            g.set(10, col, ".");
            obstacles.push_back(creator(col));
        }
        RulesStage s(mapOf(g, obstacles));
        std::set<std::pair<int, int>> refillable;
        std::array<bool, kCells> fed = s.state().refillableCells();
        for (int i = 0; i < kCells; ++i)
            if (fed[i]) refillable.insert({i / kCols, i % kCols});
        EXPECT_EQ(refillable, c.refillable) << c.what;
    }
}
