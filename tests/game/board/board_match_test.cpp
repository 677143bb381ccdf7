#include <gtest/gtest.h>

#include "BoardStage.h"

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
    LevelMapFixture f;
    f.rows = g.rows();
    return f;
}
}  // namespace

TEST(BoardMatch, WhichSpecialALineMakesAndWhere) {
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
        BoardStage s(mapWith(m));
        ASSERT_TRUE(s.board->eliminate(m.r1, m.c1, m.r2, m.c2)) << m.name;
        EXPECT_EQ(s.token(m.special.first, m.special.second), m.token) << m.name << "\n" << s.text();
        EliminateElement* made = s.at(m.special.first, m.special.second);
        EXPECT_FALSE(made->marked) << m.name << ": a new special stays on the board";
    }
}

TEST(BoardMatch, AColourBombHasIdHundredAndNoType) {
    MatchCase m{"five", {{{2, 1}, "7"}, {{2, 2}, "7"}, {{2, 3}, "7"}, {{2, 4}, "7"}, {{2, 5}, "7"}},
                -1,     -1,
                -1,     -1,
                {2, 1}, "B"};
    BoardStage s(mapWith(m));
    s.board->eliminate(-1, -1, -1, -1);
    EXPECT_EQ(s.piece(2, 1)->id, EliminateElement::kColourBombId);
    EXPECT_EQ(s.piece(2, 1)->type, 0);
    EXPECT_EQ(s.piece(2, 1)->effect, EliminateElement::COLOUR_BOMB);
}

TEST(BoardMatch, RunsNeverWrapIntoTheNextRowOrColumn) {
    MatchCase m{
        "wrap", {{{4, 9}, "7"}, {{4, 10}, "7"}, {{5, 0}, "7"}, {{9, 2}, "8"}, {{10, 2}, "8"}, {{0, 3}, "8"}},
        -1,     -1,
        -1,     -1,
        {0, 0}, ""};
    BoardStage s(mapWith(m));
    EXPECT_FALSE(s.board->eliminate(-1, -1, -1, -1));
}

TEST(BoardMatch, AStoppedPieceBreaksTheRun) {
    LevelMapFixture f = mapOf(Grid::noLines().run(4, 2, 6, "7"));
    f.obstacles = {
        obstacle(4, 4, 8, {{"stopElement", "true"}, {"canThrough", "true"}, {"eliminateType", "3"}})};
    BoardStage s(f);
    // 7 7 [7] 7 7: two pairs, no line.
    EXPECT_FALSE(s.board->eliminate(-1, -1, -1, -1));
    EXPECT_FALSE(s.board->judgeSameElementType(4, 4, 7));
}

TEST(BoardMatch, AProtectedPieceStaysWhileItsCoverBreaks) {
    LevelMapFixture f = mapOf(Grid::noLines().run(4, 2, 4, "7"));
    f.obstacles = {
        obstacle(4, 3, 11, {{"protectElement", "true"}, {"canThrough", "true"}, {"eliminateType", "0"}})};
    BoardStage s(f);
    ASSERT_TRUE(s.board->eliminate(-1, -1, -1, -1));  // the wave still happens
    EXPECT_FALSE(s.piece(4, 3)->marked);
    EXPECT_TRUE(s.piece(4, 2)->marked);
    EXPECT_TRUE(s.topObstacle(4, 3)->marked);
}

TEST(BoardMatch, ALineWhoseCoversNothingBreaksIsNoRemoval) {
    // Every piece of the line under a cover that spares it and that no match breaks:
    // a wave would remove nothing and find the same line again, for ever.
    Grid g = Grid::noLines().run(4, 2, 4, "7");
    std::vector<FixtureObstacle> covers;
    for (int c = 2; c <= 4; ++c)
        covers.push_back(
            obstacle(4, c, 11, {{"protectElement", "true"}, {"canThrough", "true"}, {"eliminateType", "3"}}));
    BoardStage s(mapOf(g, covers));
    EXPECT_FALSE(s.board->eliminate(-1, -1, -1, -1));
    EXPECT_FALSE(s.piece(4, 3)->marked);
    // A move elsewhere ends, and the board takes touches again.
    s.swap(8, 9, 9, 9);
    s.settle();
    EXPECT_TRUE(s.board->canTouchMap());
    EXPECT_EQ(s.scene->movesUsed, 1);
}

TEST(BoardMatch, CollectablesAreNeverRemovedByALine) {
    Grid g = Grid::noLines();
    for (int c = 2; c <= 4; ++c)
        g.set(4, c, "7");
    g.set(4, 5, "C");
    LevelMapFixture f;
    f.rows = g.rows();
    BoardStage s(f);
    ASSERT_TRUE(s.board->eliminate(-1, -1, -1, -1));
    EXPECT_FALSE(s.piece(4, 5)->marked);
}

TEST(BoardMatch, NeighbourRulesBreakObstacles) {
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
        Grid g = Grid::noLines();
        for (int col = 2; col <= 4; ++col)
            g.set(4, col, "7");
        LevelMapFixture f;
        f.rows = g.rows();
        f.obstacles = {
            obstacle(c.row, c.col, 20, {{"eliminateType", std::to_string(c.type)}, {"canThrough", "true"}})};
        BoardStage s(f);
        s.board->eliminate(-1, -1, -1, -1);
        EXPECT_EQ(s.topObstacle(c.row, c.col)->marked, c.breaks)
            << "obstacle at (" << c.row << "," << c.col << ") type " << c.type;
    }
}

TEST(BoardMatch, RemovalCountsTargetsOnceAndScores) {
    LevelMapFixture f = mapOf(Grid::noLines().run(4, 2, 4, "7"));
    f.targets = "e7-5 e2-4";
    BoardStage s(f);
    ASSERT_TRUE(s.board->eliminate(-1, -1, -1, -1));
    EXPECT_FLOAT_EQ(s.board->doEliminate(), 0.3f);
    EXPECT_EQ(s.scene->collected["e7"], 3);
    EXPECT_EQ(s.scene->score, 300);
    EXPECT_EQ(s.token(4, 3), "0");
    // An empty piece's removal changes nothing.
    EXPECT_EQ(s.at(4, 3)->remove(), 0.f);
    EXPECT_EQ(s.scene->score, 300);
}
