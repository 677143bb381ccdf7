#include <gtest/gtest.h>

#include "RulesStage.h"

using namespace board;

namespace {
// A board of "9"s is full of lines, so the tests build on the no-line picture.
struct MatchCase {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, const char*>> cells;  // (row, col) -> token
    int r1, c1, r2, c2;                                              // swapped cells, or -1s
    std::pair<int, int> special;                                     // where a special appears
    const char* token;                                               // and what it is
};

LevelMapFixture mapWith(const MatchCase& m) {
    Grid g = Grid::noLines();
    for (auto& [cell, token] : m.cells)
        g.set(cell.first, cell.second, token);
    return mapOf(g);
}
}  // namespace

TEST(RulesMatch, WhichSpecialALineMakesAndWhere) {
    const MatchCase cases[] = {
        // A row of four made by a swap: a column line on the swapped piece of the line.
        {"row of four by swap",
         {{{4, 2}, "7"}, {{4, 3}, "7"}, {{4, 4}, "7"}, {{4, 5}, "7"}},
         4,
         4,
         5,
         4,
         {4, 4},
         "7|"},
        // The same line in a cascade: on its leftmost piece.
        {"row of four by cascade",
         {{{4, 2}, "7"}, {{4, 3}, "7"}, {{4, 4}, "7"}, {{4, 5}, "7"}},
         -1,
         -1,
         -1,
         -1,
         {4, 2},
         "7|"},
        {"row of five",
         {{{4, 2}, "7"}, {{4, 3}, "7"}, {{4, 4}, "7"}, {{4, 5}, "7"}, {{4, 6}, "7"}},
         4,
         6,
         3,
         6,
         {4, 6},
         "B"},
        // A column of four: a row line on the bottom piece when no swapped cell is in it.
        {"column of four",
         {{{2, 3}, "7"}, {{3, 3}, "7"}, {{4, 3}, "7"}, {{5, 3}, "7"}},
         -1,
         -1,
         -1,
         -1,
         {2, 3},
         "7-"},
        // An L: an area bomb on the swapped cell when it lies in the vertical line...
        {"L with the swap in the column",
         {{{4, 2}, "7"}, {{4, 3}, "7"}, {{4, 4}, "7"}, {{5, 4}, "7"}, {{6, 4}, "7"}},
         5,
         4,
         5,
         5,
         {5, 4},
         "7*"},
        // ...else on the vertical line's bottom piece.
        {"T with the swap in the row",
         {{{4, 2}, "7"}, {{4, 3}, "7"}, {{4, 4}, "7"}, {{5, 3}, "7"}, {{6, 3}, "7"}},
         4,
         2,
         3,
         2,
         {4, 3},
         "7*"},
        // A column of four that crosses a row gives an area bomb, not a row line.
        {"column of four across a row",
         {{{4, 2}, "7"}, {{4, 3}, "7"}, {{4, 4}, "7"}, {{3, 3}, "7"}, {{5, 3}, "7"}, {{6, 3}, "7"}},
         -1,
         -1,
         -1,
         -1,
         {3, 3},
         "7*"},
    };
    for (const MatchCase& m : cases) {
        RulesStage s(mapWith(m));
        ASSERT_TRUE(s.rules.eliminate(m.r1, m.c1, m.r2, m.c2)) << m.name;
        EXPECT_EQ(s.token(m.special.first, m.special.second), m.token) << m.name << "\n" << s.text();
        EXPECT_FALSE(s.at(m.special.first, m.special.second).marked)
            << m.name << ": a new special stays on the board";
    }
}

TEST(RulesMatch, AColourBombHasIdHundredAndNoType) {
    RulesStage s(mapOf(Grid::noLines().run(2, 1, 5, "7")));
    s.rules.eliminate(-1, -1, -1, -1);
    EXPECT_EQ(s.at(2, 1).id, kColourBombId);
    EXPECT_EQ(s.at(2, 1).type, 0);
    EXPECT_EQ(s.at(2, 1).effect, COLOUR_BOMB);
}

TEST(RulesMatch, RunsNeverWrapIntoTheNextRowOrColumn) {
    Grid g = Grid::noLines().set(4, 9, "7").set(4, 10, "7").set(5, 0, "7");
    g.set(9, 2, "8").set(10, 2, "8").set(0, 3, "8");
    RulesStage s(mapOf(g));
    EXPECT_FALSE(s.rules.eliminate(-1, -1, -1, -1));
}

TEST(RulesMatch, AStoppedPieceBreaksTheRun) {
    RulesStage s(mapOf(
        Grid::noLines().run(4, 2, 6, "7"),
        {obstacle(4, 4, 8, {{"stopElement", "true"}, {"canThrough", "true"}, {"eliminateType", "3"}})}));
    // 7 7 [7] 7 7: two pairs, no line.
    EXPECT_FALSE(s.rules.eliminate(-1, -1, -1, -1));
    EXPECT_FALSE(s.state().judgeSameElementType(4, 4, 7));
}

TEST(RulesMatch, AProtectedPieceStaysWhileItsCoverBreaks) {
    RulesStage s(mapOf(
        Grid::noLines().run(4, 2, 4, "7"),
        {obstacle(4, 3, 11, {{"protectElement", "true"}, {"canThrough", "true"}, {"eliminateType", "0"}})}));
    ASSERT_TRUE(s.rules.eliminate(-1, -1, -1, -1));  // the wave still happens
    EXPECT_FALSE(s.at(4, 3).marked);
    EXPECT_TRUE(s.at(4, 2).marked);
    EXPECT_TRUE(s.top(4, 3)->marked);
}

TEST(RulesMatch, ALineWhoseCoversNothingBreaksIsNoRemoval) {
    // Every piece of the line under a cover that spares it and that no match breaks:
    // a wave would remove nothing and find the same line again, for ever.
    std::vector<FixtureObstacle> covers;
    for (int c = 2; c <= 4; ++c)
        covers.push_back(
            obstacle(4, c, 11, {{"protectElement", "true"}, {"canThrough", "true"}, {"eliminateType", "3"}}));
    RulesStage s(mapOf(Grid::noLines().run(4, 2, 4, "7"), covers));
    EXPECT_FALSE(s.rules.eliminate(-1, -1, -1, -1));
    EXPECT_FALSE(s.at(4, 3).marked);
    // A move elsewhere ends, and the board takes touches again.
    s.swap(8, 9, 9, 9);
    EXPECT_FALSE(s.rules.waiting());
    EXPECT_TRUE(s.rules.canTouchMap());
    EXPECT_EQ(s.level.movesUsed, 1);
}

TEST(RulesMatch, CollectablesAreNeverRemovedByALine) {
    // Beside the line, and struck by the row line the line fires.
    for (const char* left : {"7", "7-"}) {
        RulesStage s(mapOf(Grid::noLines().run(4, 2, 4, "7").set(4, 2, left).set(4, 5, "C")));
        ASSERT_TRUE(s.rules.eliminate(-1, -1, -1, -1));
        EXPECT_FALSE(s.at(4, 5).marked) << left;
        EXPECT_EQ(s.at(4, 6).marked, std::string(left) == "7-") << left;
    }
}

TEST(RulesMatch, NeighbourRulesBreakObstacles) {
    // eliminateType: 0 own cell, 1 any neighbour, 4/5/6/7 the piece beyond its top/right/bottom/left edge.
    struct Case {
        int row, col, type;
        bool breaks;
    } cases[] = {
        {4, 3, 0, true},  {5, 3, 1, true},  {3, 3, 1, true},  {5, 3, 6, true},  {5, 3, 4, false},
        {3, 3, 4, true},  {3, 3, 6, false}, {4, 5, 7, true},  {4, 5, 5, false}, {4, 1, 5, true},
        {4, 1, 7, false}, {6, 3, 1, false}, {4, 3, 3, false},
    };
    for (const Case& c : cases) {
        RulesStage s(mapOf(Grid::noLines().run(4, 2, 4, "7"),
                           {obstacle(c.row, c.col, 20,
                                     {{"eliminateType", std::to_string(c.type)}, {"canThrough", "true"}})}));
        s.rules.eliminate(-1, -1, -1, -1);
        EXPECT_EQ(s.top(c.row, c.col)->marked, c.breaks)
            << "obstacle at (" << c.row << "," << c.col << ") type " << c.type;
    }
}

TEST(RulesMatch, RemovalReportsEachPieceOnceAndTakesItsTime) {
    LevelMapFixture f = mapOf(Grid::noLines().run(4, 2, 4, "7"));
    f.targets = "e7-5 e2-4";
    RulesStage s(f);
    ASSERT_TRUE(s.rules.eliminate(-1, -1, -1, -1));
    EXPECT_EQ(s.rules.doEliminate(), BoardRules::kRemovalMs);
    // The level counts one target and one piece's points for each of these.
    EXPECT_EQ(s.level.collected["e7"], 3);
    EXPECT_EQ(s.level.count(BoardEvent::PIECE_REMOVED), 3u);
    EXPECT_EQ(s.rules.comboCount, 3);  // each removal feeds the combo word
    EXPECT_EQ(s.token(4, 3), "0");
    // An empty cell's piece goes no more.
    s.at(4, 3).marked = true;
    EXPECT_EQ(s.rules.doEliminate(), 0);
    EXPECT_EQ(s.level.count(BoardEvent::PIECE_REMOVED), 3u);
}

// What a tool reads off the grid is what the rules then do with the same cells.
TEST(RulesMatch, MoveEvaluationAgreesWithTheRulesAndLeavesThemAlone) {
    Grid g = Grid::noLines();
    g.run(4, 2, 4, "7").set(5, 5, "7").set(5, 4, "7").set(6, 4, "7");
    RulesStage s(mapOf(g));
    GridState grid = s.state().gridState();
    // The swap of (5, 5) onto (4, 5) finishes a row of four with an L through column 4.
    std::swap(grid[cellIndex(5, 5)], grid[cellIndex(4, 5)]);
    LineMatch lines = findLines(grid, {{4, 5}, {5, 5}});
    for (int i = 0; i < kCells; ++i)
        EXPECT_FALSE(s.state().pieces[i].marked) << "cell " << i;

    s.rules.exchange(5, 5, 4, 5);
    ASSERT_TRUE(s.rules.eliminate(4, 5, 5, 5));
    for (int c = 2; c <= 5; ++c)
        EXPECT_TRUE(lines.marked[cellIndex(4, c)]) << c;
    EXPECT_TRUE(lines.marked[cellIndex(5, 4)] && lines.marked[cellIndex(6, 4)]);
    // The row of four leaves its line on the swapped piece, the column crossing it an area bomb.
    EXPECT_EQ(lines.newSpecial[cellIndex(4, 5)], COLUMN_LINE);
    EXPECT_EQ(lines.newSpecial[cellIndex(4, 4)], AREA_BOMB);
    EXPECT_EQ(s.token(4, 5), "7|") << s.text();
    EXPECT_EQ(s.token(4, 4), "7*") << s.text();
    // New specials stay on the board; every other piece the evaluation took, the rules took.
    for (int i = 0; i < kCells; ++i)
        if (!lines.newSpecial[i] && s.state().exists[i]) {
            EXPECT_EQ(s.state().pieces[i].marked, lines.marked[i]) << "cell " << i;
        }
}
