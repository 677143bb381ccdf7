#include <gtest/gtest.h>

#include <set>

#include "BoardStage.h"

namespace {
struct Stage {
    BoardStage s;
    explicit Stage(Grid g, std::vector<FixtureObstacle> obstacles = {})
        : s(make(std::move(g), std::move(obstacles))) {}
    static LevelMapFixture make(Grid g, std::vector<FixtureObstacle> obstacles) {
        LevelMapFixture f;
        f.rows = g.rows();
        f.obstacles = std::move(obstacles);
        return f;
    }
    // The cells whose pieces are marked, as a picture: rows top first, "x" marked.
    std::string marks() const {
        std::string out;
        for (int r = 10; r >= 0; --r) {
            for (int c = 0; c < 11; ++c) {
                const board::Piece* p = s.piece(r, c);
                out += p && p->marked ? 'x' : '.';
            }
            out += '\n';
        }
        return out;
    }
    bool marked(int r, int c) const { return s.piece(r, c)->marked; }
    board::Piece& pieceOf(int cell) const { return s.board->rules.state.pieces[cell]; }
    // The player dragged one cell onto the other: the pieces now stand swapped.
    void swapPieces(int r1, int c1, int r2, int c2) const {
        std::swap(pieceOf(board::cellIndex(r1, c1)), pieceOf(board::cellIndex(r2, c2)));
    }
};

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
}  // namespace

TEST(BoardSpecials, TwoLinesSwappedClearTheRowAndColumnOfTheSecondCell) {
    for (auto [p, q] : {std::pair{"1|", "2-"}, {"1-", "2|"}, {"1|", "2|"}, {"1-", "2-"}}) {
        Stage t(Grid::noLines().set(5, 5, p).set(5, 6, q));
        // The player dragged (5, 5) onto (5, 6): the pieces now stand swapped.
        t.swapPieces(5, 5, 5, 6);
        ASSERT_TRUE(t.s.board->eliminate(5, 5, 5, 6));
        EXPECT_EQ(t.marks(), rowsAndColumns({5}, {6})) << p << " + " << q;
    }
}

TEST(BoardSpecials, ColumnLineWithAreaBombAtTheEdgeClearsTwoColumns) {
    Stage t(Grid::noLines().set(5, 0, "1|").set(5, 1, "2*"));
    t.swapPieces(5, 0, 5, 1);
    ASSERT_TRUE(t.s.board->eliminate(5, 1, 5, 0));
    EXPECT_EQ(t.marks(), rowsAndColumns({}, {0, 1}));
}

TEST(BoardSpecials, RowLineWithAreaBombClearsThreeRows) {
    Stage t(Grid::noLines().set(5, 5, "1-").set(6, 5, "2*"));
    ASSERT_TRUE(t.s.board->eliminate(6, 5, 5, 5));
    EXPECT_EQ(t.marks(), rowsAndColumns({4, 5, 6}, {}));
}

TEST(BoardSpecials, TwoAreaBombsClearAFourByFiveBlock) {
    Stage t(Grid::noLines().set(5, 5, "1*").set(5, 4, "2*"));
    ASSERT_TRUE(t.s.board->eliminate(5, 4, 5, 5));
    EXPECT_EQ(t.marks(), block(3, 6, 3, 7));
}

TEST(BoardSpecials, ColourBombWithARowLineTurnsThatColourIntoRowLines) {
    Grid g = Grid::noLines().set(5, 5, "B").set(5, 6, "2-");
    Stage t(g);
    int colour2 = 0;
    for (int i = 0; i < board::kCells; ++i)
        colour2 += t.pieceOf(i).type == 2;
    ASSERT_TRUE(t.s.board->eliminate(5, 5, 5, 6));
    int lines = 0;
    for (int i = 0; i < board::kCells; ++i) {
        const board::Piece& e = t.pieceOf(i);
        if (e.type == 2) {
            EXPECT_EQ(e.effect, EliminateElement::ROW_LINE);
            EXPECT_TRUE(e.marked);
            ++lines;
        }
    }
    EXPECT_EQ(lines, colour2);
    // Every row with a colour-2 line fires across the whole row.
    EXPECT_FLOAT_EQ(t.s.board->superEffect(), 1.0f);
}

TEST(BoardSpecials, ColourBombWithAPlainPieceRemovesThatColourAndWaitsShort) {
    Stage t(Grid::noLines().set(5, 5, "B"));
    int t6 = t.s.piece(5, 6)->type;
    ASSERT_TRUE(t.s.board->eliminate(5, 5, 5, 6));
    for (int i = 0; i < board::kCells; ++i)
        if (t.pieceOf(i).type == t6) {
            EXPECT_TRUE(t.pieceOf(i).marked);
        }
    EXPECT_EQ(t.s.piece(5, 5)->bombTargets.size(), 24u);
    EXPECT_FLOAT_EQ(t.s.board->superEffect(), 0.4f);
}

TEST(BoardSpecials, ColourBombWithACollectableIsNoCombination) {
    Stage t(Grid::noLines().set(5, 5, "B").set(5, 6, "C"));
    EXPECT_FALSE(t.s.board->eliminate(5, 5, 5, 6));
    EXPECT_TRUE(t.s.piece(5, 5)->bombTargets.empty());
}

TEST(BoardSpecials, TwoColourBombsClearTheBoard) {
    Stage t(Grid::noLines().set(5, 5, "B").set(5, 6, "B"));
    ASSERT_TRUE(t.s.board->eliminate(5, 5, 5, 6));
    EXPECT_EQ(t.marks(), block(0, 10, 0, 10));
}

TEST(BoardSpecials, AColourBombFiredByALinePicksAColourPresent) {
    Grid g = Grid::noLines().set(3, 4, "B");
    for (int c = 1; c <= 3; ++c)
        g.set(3, c, "7");
    g.set(3, 1, "7-");  // the line in the match fires along row 3 and strikes the bomb
    Stage t(g);
    ASSERT_TRUE(t.s.board->eliminate(-1, -1, -1, -1));
    const board::Piece* bomb = t.s.piece(3, 4);
    ASSERT_FALSE(bomb->bombTargets.empty());
    int colour = t.pieceOf(bomb->bombTargets.front()).type;
    EXPECT_NE(colour, 0);
    for (int cell : bomb->bombTargets)
        EXPECT_EQ(t.pieceOf(cell).type, colour);
}

TEST(BoardSpecials, AColourBombOnABoardWithoutTypedPiecesStrikesNothing) {
    Grid g = Grid::filled("0").set(5, 5, "B");
    Stage t(g);
    t.s.piece(5, 5)->marked = true;
    t.s.board->effectVisited.fill(0);
    t.s.board->effectRemoveElement(5, 5);
    EXPECT_TRUE(t.s.piece(5, 5)->bombTargets.empty());
}

TEST(BoardSpecials, ASpecialStruckAgainFiresOnce) {
    // The matched row line fires row 3, striking the column line at (3, 9), which fires
    // column 9 and strikes the colour bomb at (7, 9); the firing pass reaches the bomb
    // again later and must not fire it a second time.
    Grid g = Grid::noLines();
    for (int c = 1; c <= 3; ++c)
        g.set(3, c, "7");
    g.set(3, 1, "7-").set(3, 9, "4|").set(7, 9, "B");
    Stage t(g);
    ASSERT_TRUE(t.s.board->eliminate(-1, -1, -1, -1));
    const auto& targets = t.s.piece(7, 9)->bombTargets;
    ASSERT_FALSE(targets.empty());
    std::set<int> unique(targets.begin(), targets.end());
    EXPECT_EQ(unique.size(), targets.size());
    for (int c = 0; c < 11; ++c)
        EXPECT_TRUE(t.marked(3, c));
    for (int r = 0; r < 11; ++r)
        EXPECT_TRUE(t.marked(r, 9));
}

TEST(BoardSpecials, AColourBombFiredAgainStrikesOnlyTheBoardItFindsNow) {
    // A protected bomb fires but stays; the pieces it struck then leave the board.
    // When it fires again, its strike list must hold this firing's pieces only,
    // not the pieces of the first firing (they may be gone by then).
    Stage t(Grid::noLines().set(5, 5, "B"));
    MapLayer* board = t.s.board;
    t.s.piece(5, 5)->marked = true;
    board->effectVisited.fill(0);
    board->effectRemoveElement(5, 5);
    size_t first = t.s.piece(5, 5)->bombTargets.size();
    ASSERT_GT(first, 0u);
    board->effectVisited.fill(0);
    board->effectRemoveElement(5, 5);
    const auto& targets = t.s.piece(5, 5)->bombTargets;
    ASSERT_FALSE(targets.empty());
    std::set<int> unique(targets.begin(), targets.end());
    EXPECT_EQ(unique.size(), targets.size());
    for (int cell : targets)
        EXPECT_EQ(t.pieceOf(cell).type, t.pieceOf(targets.front()).type);
}

TEST(BoardSpecials, AProtectedColourBombThatFiresTwiceShowsOnlyLivePieces) {
    // Row 3's line strikes the covered bomb: it fires, its cover breaks, the cover spares
    // it. The pieces it struck go and fall away; later the bomb goes for real and its
    // strike show must not reach for them.
    Grid g = Grid::noLines();
    for (int c = 1; c <= 3; ++c)
        g.set(3, c, "7");
    g.set(3, 1, "7-").set(3, 6, "B");
    LevelMapFixture f = mapOf(g, {obstacle(3, 6, 11,
                                           {{"protectElement", "true"},
                                            {"canThrough", "true"},
                                            {"canEliminatedByEffect", "true"},
                                            {"eliminateType", "3"}})});
    BoardStage s(f);
    ASSERT_TRUE(s.board->recursionEliminate(-1, -1, -1, -1));
    s.settle();
    EliminateElement* bomb = s.at(3, 6);
    ASSERT_EQ(bomb->effect, EliminateElement::COLOUR_BOMB) << s.text();
    EXPECT_TRUE(s.board->obstructionGrid[board::cellIndex(3, 6)].empty());
    s.piece(3, 6)->marked = true;
    ASSERT_TRUE(s.board->recursionEliminate(-1, -1, -1, -1));
    for (EliminateElement* e : bomb->bombTargets)
        EXPECT_NE(std::find(s.board->elementGrid.begin(), s.board->elementGrid.end(), e),
                  s.board->elementGrid.end());
    s.settle();
    EXPECT_NE(s.at(3, 6)->effect, EliminateElement::COLOUR_BOMB);
}
