#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RulesStage.h"

using namespace board;

namespace {
// The marks of whole rows and columns.
std::string rowsAndColumns(std::vector<int> rows, std::vector<int> cols) {
    std::string out;
    for (int r = 10; r >= 0; --r) {
        for (int c = 0; c < 11; ++c) {
            bool hit = std::find(rows.begin(), rows.end(), r) != rows.end() ||
                       std::find(cols.begin(), cols.end(), c) != cols.end();
            out += hit ? 'x' : '.';
        }
        out += '\n';
    }
    return out;
}

std::string block(int r0, int r1, int c0, int c1) {
    std::string out;
    for (int r = 10; r >= 0; --r) {
        for (int c = 0; c < 11; ++c)
            out += (r >= r0 && r <= r1 && c >= c0 && c <= c1) ? 'x' : '.';
        out += '\n';
    }
    return out;
}

// The player dragged the first cell onto the second: the pieces now stand swapped.
void swapped(RulesStage& s, int r1, int c1, int r2, int c2) {
    std::swap(s.state().pieces[cellIndex(r1, c1)], s.state().pieces[cellIndex(r2, c2)]);
}

// A covered colour bomb's cover: it spares the bomb and breaks by a strike only.
FixtureObstacle bombCover(int row, int col, const char* eliminateType) {
    return obstacle(row, col, 11,
                    {{"protectElement", "true"},
                     {"canThrough", "true"},
                     {"canEliminatedByEffect", "true"},
                     {"eliminateType", eliminateType}});
}

// Row 3's match of 7s, its left piece a row line that fires along the row.
Grid rowLineMatch() {
    return Grid::noLines().run(3, 1, 3, "7").set(3, 1, "7-");
}
}  // namespace

TEST(RulesSpecials, TwoLinesSwappedClearTheRowAndColumnOfTheSecondCell) {
    for (auto [p, q] : {std::pair{"1|", "2-"}, {"1-", "2|"}, {"1|", "2|"}, {"1-", "2-"}}) {
        RulesStage s(mapOf(Grid::noLines().set(5, 5, p).set(5, 6, q)));
        swapped(s, 5, 5, 5, 6);
        ASSERT_TRUE(s.rules.eliminate(5, 5, 5, 6));
        EXPECT_EQ(s.marks(), rowsAndColumns({5}, {6})) << p << " + " << q;
    }
}

TEST(RulesSpecials, ColumnLineWithAreaBombAtTheEdgeClearsTwoColumns) {
    RulesStage s(mapOf(Grid::noLines().set(5, 0, "1|").set(5, 1, "2*")));
    swapped(s, 5, 0, 5, 1);
    ASSERT_TRUE(s.rules.eliminate(5, 1, 5, 0));
    EXPECT_EQ(s.marks(), rowsAndColumns({}, {0, 1}));
}

TEST(RulesSpecials, RowLineWithAreaBombClearsThreeRows) {
    RulesStage s(mapOf(Grid::noLines().set(5, 5, "1-").set(6, 5, "2*")));
    ASSERT_TRUE(s.rules.eliminate(6, 5, 5, 5));
    EXPECT_EQ(s.marks(), rowsAndColumns({4, 5, 6}, {}));
}

TEST(RulesSpecials, TwoAreaBombsClearAFourByFiveBlock) {
    RulesStage s(mapOf(Grid::noLines().set(5, 5, "1*").set(5, 4, "2*")));
    ASSERT_TRUE(s.rules.eliminate(5, 4, 5, 5));
    EXPECT_EQ(s.marks(), block(3, 6, 3, 7));
}

TEST(RulesSpecials, ColourBombWithARowLineTurnsThatColourIntoRowLines) {
    RulesStage s(mapOf(Grid::noLines().set(5, 5, "B").set(5, 6, "2-")));
    int colour2 = 0;
    for (const Piece& p : s.state().pieces)
        colour2 += p.type == 2;
    ASSERT_TRUE(s.rules.eliminate(5, 5, 5, 6));
    int lines = 0;
    for (const Piece& p : s.state().pieces) {
        if (p.type != 2) continue;
        EXPECT_EQ(p.effect, ROW_LINE);
        EXPECT_TRUE(p.marked);
        ++lines;
    }
    EXPECT_EQ(lines, colour2);
    // Every row with a colour-2 line fires across the whole row.
    EXPECT_EQ(s.rules.superEffect(), 1000);
}

TEST(RulesSpecials, ColourBombWithAPlainPieceRemovesThatColourAndWaitsShort) {
    RulesStage s(mapOf(Grid::noLines().set(5, 5, "B")));
    int t6 = s.at(5, 6).type;
    ASSERT_TRUE(s.rules.eliminate(5, 5, 5, 6));
    for (const Piece& p : s.state().pieces)
        EXPECT_TRUE(p.type != t6 || p.marked);
    EXPECT_EQ(s.at(5, 5).bombTargets.size(), 24u);
    EXPECT_EQ(s.rules.superEffect(), 400);
    // The strikes are reported with the bomb's cell.
    std::vector<BoardEvent> strikes = s.level.of(BoardEvent::BOMB_STRIKES);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0].a, cellIndex(5, 5));
    EXPECT_EQ(strikes[0].cells, s.at(5, 5).bombTargets);
}

TEST(RulesSpecials, ColourBombWithACollectableIsNoCombination) {
    RulesStage s(mapOf(Grid::noLines().set(5, 5, "B").set(5, 6, "C")));
    EXPECT_FALSE(s.rules.eliminate(5, 5, 5, 6));
    EXPECT_TRUE(s.at(5, 5).bombTargets.empty());
}

TEST(RulesSpecials, TwoColourBombsClearTheBoard) {
    RulesStage s(mapOf(Grid::noLines().set(5, 5, "B").set(5, 6, "B")));
    ASSERT_TRUE(s.rules.eliminate(5, 5, 5, 6));
    EXPECT_EQ(s.marks(), block(0, 10, 0, 10));
}

TEST(RulesSpecials, AColourBombFiredByALinePicksAColourPresent) {
    for (long seed = 1; seed <= 5; ++seed) {
        RulesStage s(mapOf(rowLineMatch().set(3, 4, "B")), seed);
        ASSERT_TRUE(s.rules.eliminate(-1, -1, -1, -1));
        const Piece& bomb = s.at(3, 4);
        ASSERT_FALSE(bomb.bombTargets.empty()) << "seed " << seed;
        int colour = s.state().pieces[bomb.bombTargets.front()].type;
        EXPECT_NE(colour, 0);
        for (int cell : bomb.bombTargets)
            EXPECT_EQ(s.state().pieces[cell].type, colour) << "seed " << seed;
    }
}

TEST(RulesSpecials, AColourBombOnABoardWithoutTypedPiecesStrikesNothing) {
    RulesStage s(mapOf(Grid::filled("0").set(5, 5, "B")));
    s.at(5, 5).marked = true;
    s.rules.effectVisited.fill(0);
    s.rules.effectRemoveElement(5, 5);
    EXPECT_TRUE(s.at(5, 5).bombTargets.empty());
}

TEST(RulesSpecials, ASpecialStruckAgainFiresOnce) {
    // The matched row line fires row 3, striking the column line at (3, 9), which fires
    // column 9 and strikes the colour bomb at (7, 9); the firing pass reaches the bomb
    // again later and must not fire it a second time.
    RulesStage s(mapOf(rowLineMatch().set(3, 9, "4|").set(7, 9, "B")));
    ASSERT_TRUE(s.rules.eliminate(-1, -1, -1, -1));
    const auto& targets = s.at(7, 9).bombTargets;
    ASSERT_FALSE(targets.empty());
    std::set<int> unique(targets.begin(), targets.end());
    EXPECT_EQ(unique.size(), targets.size());
    for (int c = 0; c < 11; ++c)
        EXPECT_TRUE(s.at(3, c).marked);
    for (int r = 0; r < 11; ++r)
        EXPECT_TRUE(s.at(r, 9).marked);
}

TEST(RulesSpecials, AColourBombFiredAgainStrikesOnlyTheBoardItFindsNow) {
    // A protected bomb fires but stays; the pieces it struck then leave the board.
    // When it fires again, its strike list must hold this firing's pieces only.
    RulesStage s(mapOf(Grid::noLines().set(5, 5, "B")));
    s.at(5, 5).marked = true;
    s.rules.effectVisited.fill(0);
    s.rules.effectRemoveElement(5, 5);
    ASSERT_GT(s.at(5, 5).bombTargets.size(), 0u);
    s.rules.effectVisited.fill(0);
    s.rules.effectRemoveElement(5, 5);
    const auto& targets = s.at(5, 5).bombTargets;
    ASSERT_FALSE(targets.empty());
    std::set<int> unique(targets.begin(), targets.end());
    EXPECT_EQ(unique.size(), targets.size());
    for (int cell : targets)
        EXPECT_EQ(s.state().pieces[cell].type, s.state().pieces[targets.front()].type);
}

TEST(RulesSpecials, AProtectedColourBombThatFiresTwiceStrikesOnlyLivePieces) {
    // Row 3's line strikes the covered bomb: it fires, its cover breaks, the cover spares
    // it. The pieces it struck go and fall away; later the bomb goes for real and its
    // strikes must not reach for them.
    RulesStage s(mapOf(rowLineMatch().set(3, 6, "B"), {bombCover(3, 6, "3")}));
    ASSERT_TRUE(s.rules.recursionEliminate(-1, -1, -1, -1));
    s.rules.runToEnd();
    ASSERT_EQ(s.at(3, 6).effect, COLOUR_BOMB) << s.text();
    EXPECT_EQ(s.stackSize(3, 6), 0u);
    s.at(3, 6).marked = true;
    ASSERT_TRUE(s.rules.recursionEliminate(-1, -1, -1, -1));
    for (int cell : s.at(3, 6).bombTargets)
        EXPECT_TRUE(s.state().pieces[cell].present()) << "cell " << cell;
    s.rules.runToEnd();
    EXPECT_NE(s.at(3, 6).effect, COLOUR_BOMB);
}
