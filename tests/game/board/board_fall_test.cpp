#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardStage.h"
#include "game/data/TTDataManager.h"

namespace {
// Clears cells (as a removal would) and runs the fall computation.
void clearAndFall(BoardStage& s, std::vector<std::pair<int, int>> cells) {
    for (auto [r, c] : cells)
        s.piece(r, c)->marked = true;
    s.board->doEliminate();
    s.board->down();
}
// The no-line picture with a creator in place of the top cell of column 4.
LevelMapFixture columnUnderACreator() {
    return mapOf(Grid::noLines().set(10, 4, "."), {obstacle(10, 4, 16, {{"specialType", "3"}})});
}
}  // namespace

TEST(BoardFall, TwoHolesAtTheBottomNeedTwoPassesAndTheCreatorPieceWaits) {
    BoardStage s(columnUnderACreator());
    EliminateElement* above = s.at(2, 4);
    clearAndFall(s, {{0, 4}, {1, 4}});
    // Pass 1 and pass 2 move every piece of the column down by one; pass 3 finds nothing.
    EXPECT_EQ(s.board->getMaxElementStep(), 3);
    EXPECT_EQ(s.at(0, 4), above);
    ASSERT_EQ(above->waypoints.size(), 2u);
    EXPECT_FALSE(board::isWaitSlot(above->waypoints[0]));
    EXPECT_FALSE(board::isWaitSlot(above->waypoints[1]));
    // The top cell of the column was filled by the creator in both passes; the second new piece waited one
    // slot.
    EliminateElement* second = s.at(9, 4);
    ASSERT_TRUE(second->hasSprite());
    EXPECT_FALSE(second->isVisible());
    ASSERT_EQ(second->waypoints.size(), 2u);
    EXPECT_TRUE(board::isWaitSlot(second->waypoints[0]));
    s.h.advance(0.15);
    EXPECT_TRUE(s.at(9, 4)->isVisible() || s.at(9, 4) != second);
}

TEST(BoardFall, AOnePassFallReportsTwoSteps) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    BoardStage s(f);
    clearAndFall(s, {{10, 3}});  // the top cell: nothing above to fall
    EXPECT_EQ(s.board->getMaxElementStep(), 1);
    clearAndFall(s, {{9, 2}});
    EXPECT_EQ(s.board->getMaxElementStep(), 2);
}

TEST(BoardFall, ABlockedCellAboveMakesThePieceSlideInDiagonally) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    f.obstacles = {obstacle(5, 5, 3)};  // a blocker: gives no piece
    BoardStage s(f);
    EliminateElement* left = s.at(5, 4);
    EliminateElement* right = s.at(5, 6);
    clearAndFall(s, {{4, 5}});
    EliminateElement* filled = s.at(4, 5);
    EXPECT_TRUE(filled == left || filled == right) << s.text();
}

TEST(BoardFall, ACellWhoseObstacleLetsNothingThroughIsNeverRefilled) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    f.obstacles = {obstacle(4, 5, 3, {{"eliminateType", "3"}})};
    BoardStage s(f);
    s.piece(4, 5)->marked = true;
    s.board->doEliminate();
    s.board->down();
    EXPECT_FALSE(s.at(4, 5)->hasSprite());
    EXPECT_EQ(s.board->getMaxElementStep(), 1);
}

TEST(BoardFall, WallsStopStraightFallsAndSlides) {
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
        LevelMapFixture f;
        f.rows = Grid::noLines().rows();
        f.obstacles = c.walls;
        // Walls of the hole must let pieces in: the top of the stack decides.
        for (auto& w : f.obstacles)
            w.props["canThrough"] = {"bool", "true"};
        BoardStage s(f);
        std::map<std::pair<int, int>, EliminateElement*> before;
        for (auto cell : c.allowedSources)
            before[cell] = s.at(cell.first, cell.second);
        clearAndFall(s, {{4, 5}});
        EliminateElement* filled = s.at(4, 5);
        if (c.allowedSources.empty()) {
            EXPECT_FALSE(filled->hasSprite()) << c.name << "\n" << s.text();
            continue;
        }
        bool fromAllowed = false;
        for (auto& [cell, piece] : before)
            fromAllowed = fromAllowed || piece == filled;
        EXPECT_TRUE(fromAllowed) << c.name << "\n" << s.text();
    }
}

TEST(BoardFall, APieceFallingIntoAnEntryGateComesOutOfTheExit) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    auto gate = [](int row, int col, int type) {
        return obstacle(row, col, 40 + type,
                        {{"specialType", "1"}, {"gateId", "1"}, {"gateType", std::to_string(type)}});
    };
    f.obstacles = {gate(6, 2, 2), gate(3, 7, 1)};
    BoardStage s(f);
    EliminateElement* entering = s.at(6, 2);
    EliminateElement* aboveExit = s.at(4, 7);
    clearAndFall(s, {{3, 7}});
    EXPECT_EQ(s.at(3, 7), entering) << s.text();
    EXPECT_EQ(s.at(4, 7), aboveExit);  // the exit takes nothing from above
    // The jump shows a copy sliding in above the exit cell.
    s.h.advance(0.05);
    EXPECT_GT(entering->getPosition().distance(board::cellCentre(3, 7)), 128);
    s.h.advance(1.0);
    EXPECT_EQ(entering->getPosition(), board::cellCentre(3, 7));
}

TEST(BoardFall, ExactlyTheNextCreatorPieceIsACollectable) {
    BoardStage s(columnUnderACreator());
    s.board->nextSpawnCollectable = true;
    clearAndFall(s, {{8, 4}, {9, 4}});
    EXPECT_FALSE(s.board->nextSpawnCollectable);
    int collectables = 0;
    for (int r = 0; r < 11; ++r)
        collectables += s.token(r, 4) == "C";
    EXPECT_EQ(collectables, 1) << s.text();
    EXPECT_EQ(s.piece(9, 4)->id == 50 || s.piece(8, 4)->id == 50, true);
}

TEST(BoardFall, NewPiecesFollowTheMapsWeights) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    f.weights = {{3, 100}};
    BoardStage s(f);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(s.board->getRdElementIDCanCreate(), 3);
    LevelMapFixture none = f;
    none.weights = {{1, 0}};
    BoardStage t(none);
    EXPECT_EQ(t.board->getRdElementIDCanCreate(), 1);  // weights that never reach the draw fall back to 1
}

TEST(BoardFall, AFallingLockStaysOnItsPiece) {
    // The locked piece drops into (3, 3) in pass 1; (2, 4), blocked above and on its right,
    // can then only take from (3, 3), whose piece has moved already in this pass.
    Grid g = Grid::noLines().set(3, 5, ".");
    LevelMapFixture f = mapOf(g, {obstacle(4, 3, 8,
                                           {{"canMove", "true"},
                                            {"canDown", "true"},
                                            {"protectElement", "true"},
                                            {"canEliminatedByEffect", "true"},
                                            {"eliminateType", "0"}}),
                                  obstacle(3, 4, 21, {{"eliminateType", "3"}})});
    BoardStage s(f);
    EliminateElement* locked = s.at(4, 3);
    Obstruction* lock = s.board->topObstruction(4, 3);
    clearAndFall(s, {{2, 3}, {2, 4}});
    int at = int(std::find(s.board->elementGrid.begin(), s.board->elementGrid.end(), locked) -
                 s.board->elementGrid.begin());
    ASSERT_LT(at, board::kCells);
    EXPECT_EQ(s.board->topObstruction(at / board::kCols, at % board::kCols), lock) << s.text();
    EXPECT_EQ(board::cellIndex(lock->row, lock->col), at);
}

TEST(BoardFall, TwelveRemovalsAndOneFallSayGood) {
    Grid g = Grid::noLines();
    // Four rows of three 7s side by side at the bottom, made to go in one wave.
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c <= 3; ++c)
            g.set(r, c, r % 2 ? "7" : "8");
    LevelMapFixture f;
    f.rows = g.rows();
    BoardStage s(f);
    const std::string good = "sound/word_good.wav";
    TTDataManager::getInstance()->soundFiles["Good"] = good;
    s.h.audio().takeEffects();
    s.board->comboCount = 0;
    ASSERT_TRUE(s.board->recursionEliminate(-1, -1, -1, -1));
    s.settle();
    int said = 0;
    for (const auto& effect : s.h.audio().takeEffects())
        said += effect.file == good;
    EXPECT_EQ(said, 1) << "the combo word says \"Good\" once";
}

TEST(BoardFall, RefillableCellsAreThoseTheFallsReachFromACreator) {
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
        BoardStage s(mapOf(g, obstacles));
        std::set<std::pair<int, int>> refillable;
        std::array<bool, board::kCells> fed = s.board->refillableCells();
        for (int i = 0; i < board::kCells; ++i)
            if (fed[i]) refillable.insert({i / board::kCols, i % board::kCols});
        EXPECT_EQ(refillable, c.refillable) << c.what;
    }
}
