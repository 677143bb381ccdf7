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
