/*
 * Checks how items and role skills act on the board. The tests build a RulesStage from a fixture
 * grid, arm an item with itemUsed or a skill with armSkill, then touch a cell. A strike only marks
 * pieces and obstacles within the touch, so marks are read straight after it; runToEnd then
 * carries out the removal, and stack sizes and events show the result. An item stays armed until a
 * touch is accepted, and -1 in armedItem or armedSkill means nothing is armed.
 */
#include <gtest/gtest.h>

#include <set>

#include "RulesStage.h"

using namespace board;

namespace {
using Cells = std::set<std::pair<int, int>>;

// Read this between the touch and runToEnd: the marks are what the strike chose, before removal
// empties the cells.
Cells markedPieces(const RulesStage& s) {
    Cells out;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const Piece* p = s.rules.state.pieceAt(r, c);
            if (p && p->marked) out.insert({r, c});
        }
    return out;
}
// Both ends are included: block(4, 6, 4, 6) is nine cells.
Cells block(int r0, int r1, int c0, int c1) {
    Cells out;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            out.insert({r, c});
    return out;
}
bool topMarked(const RulesStage& s, int r, int c) {
    const Obstacle* top = s.top(r, c);
    return top && top->marked;
}
// The player had the item: the rules arm it.
void arm(RulesStage& s, TTItem item) {
    s.rules.itemUsed(item);
    // A fatal assertion leaves only this helper, not the test that called it, which runs on after
    // the failure.
    ASSERT_EQ(s.rules.armedItem, static_cast<int>(item));
}

// A cover the strike may break, and one (a gate's kind) that nothing breaks.
FixtureObstacle breakable(int r, int c) {
    return obstacle(r, c, 20, {{"canThrough", "true"}, {"eliminateType", "0"}});
}
FixtureObstacle unbreakable(int r, int c) {
    return obstacle(r, c, 21, {{"canThrough", "true"}, {"eliminateType", "3"}});
}
}  // namespace

TEST(RulesItems, TheBombTakesTheThreeByThreeBlockCutByTheBoardsEdge) {
    // The corner keeps 4 of the 9 cells, the top edge at row 10 keeps 6.
    struct Case {
        int row, col;
        Cells hit;
    } cases[] = {{0, 0, block(0, 1, 0, 1)}, {5, 5, block(4, 6, 4, 6)}, {10, 4, block(9, 10, 3, 5)}};
    for (const Case& c : cases) {
        RulesStage s(mapOf(Grid::noLines(), {breakable(1, 1), unbreakable(0, 1), breakable(5, 5)}));
        arm(s, TTItem::BOMB);
        s.rules.itemTouch(TTItem::BOMB, c.row, c.col);
        EXPECT_EQ(markedPieces(s), c.hit) << c.row << "," << c.col << "\n" << s.text();
        // The cover at (1, 1) lies in the corner's block only and the one at (5, 5) in the
        // middle's only, so the third case must leave both unmarked.
        for (auto [r, col] : {std::pair{1, 1}, std::pair{5, 5}})
            EXPECT_EQ(topMarked(s, r, col), c.hit.count({r, col}) == 1);
        // In the corner case the strike does reach (0, 1): its piece is marked while the cover
        // over it is not.
        EXPECT_FALSE(topMarked(s, 0, 1));
        EXPECT_EQ(s.rules.armedItem, -1);
        EXPECT_EQ(s.level.count(BoardEvent::STRIKE_DONE), 1u);
        s.rules.runToEnd();
        EXPECT_EQ(s.stackSize(0, 1), 1u);
        EXPECT_EQ(s.stackSize(1, 1), c.hit.count({1, 1}) ? 0u : 1u);
        // The level counts the item's use (its task) from this.
        EXPECT_EQ(s.level.count(BoardEvent::ITEM_USED), 1u);
    }
}

TEST(RulesItems, TheShovelBreaksAWholeStackEvenWithNoPieceOnTheCell) {
    // Over an empty cell the shovel marks only obstacles; they go in a wave of their own.
    struct Case {
        std::string piece;
        bool canThrough;
        size_t left;
    } cases[] = {{"3", true, 0}, {"0", false, 0}};
    for (const Case& c : cases) {
        std::vector<FixtureObstacle> stack;
        // The middle obstacle's type 1 otherwise breaks by a match beside it; here the shovel's
        // direct strike takes it.
        for (int t : {0, 1, 0})
            stack.push_back(obstacle(
                5, 5, 20 + t,
                {{"canThrough", c.canThrough ? "true" : "false"}, {"eliminateType", std::to_string(t)}}));
        RulesStage s(mapOf(Grid::noLines().set(5, 5, c.piece), stack));
        ASSERT_EQ(s.stackSize(5, 5), 3u);
        arm(s, TTItem::SHOVEL);
        s.rules.itemTouch(TTItem::SHOVEL, 5, 5);
        EXPECT_EQ(s.rules.armedItem, -1);
        s.rules.runToEnd();
        EXPECT_EQ(s.stackSize(5, 5), c.left) << "piece " << c.piece << "\n" << s.text();
        EXPECT_EQ(s.level.count(BoardEvent::OBSTACLE_REMOVED), 3u);
    }
}

TEST(RulesItems, TheTalismanTakesEveryPieceOfTheTouchedColour) {
    RulesStage s(mapOf(Grid::noLines().set(5, 5, "B").set(6, 6, "0")));
    arm(s, TTItem::TALISMAN);
    // A colour bomb and an empty cell have no colour: the talisman waits.
    for (auto [r, c] : {std::pair{5, 5}, std::pair{6, 6}}) {
        s.rules.itemTouch(TTItem::TALISMAN, r, c);
        EXPECT_EQ(s.rules.armedItem, static_cast<int>(TTItem::TALISMAN));
        EXPECT_TRUE(markedPieces(s).empty());
    }
    int colour = s.at(2, 2).type;
    s.rules.itemTouch(TTItem::TALISMAN, 2, 2);
    Cells sameColour;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (s.at(r, c).type == colour) sameColour.insert({r, c});
    EXPECT_EQ(markedPieces(s), sameColour);
    // Guards against two small or empty sets agreeing by accident.
    EXPECT_GT(sameColour.size(), 20u);
    EXPECT_EQ(s.rules.armedItem, -1);
}

TEST(RulesItems, ATouchOffTheBoardKeepsTheItemArmed) {
    RulesStage s(mapOf(Grid::noLines().set(0, 0, ".")));
    arm(s, TTItem::BOMB);
    // Below, right of the board, and a cell that does not exist.
    for (auto [r, c] :
         {std::pair{-3, 5}, std::pair{4, 13}, std::pair{-1, 5}, std::pair{5, -1}, std::pair{0, 0}}) {
        s.rules.itemTouch(TTItem::BOMB, r, c);
        EXPECT_EQ(s.rules.armedItem, static_cast<int>(TTItem::BOMB)) << r << "," << c;
        EXPECT_TRUE(markedPieces(s).empty());
    }
    // The five refused touches cost nothing: the same bomb still marks its full 3 by 3 block.
    s.rules.itemTouch(TTItem::BOMB, 5, 5);
    EXPECT_EQ(markedPieces(s).size(), 9u);
}

TEST(RulesItems, TheSecondRolesStrikeTakesAPlus) {
    struct Case {
        int row, col;
        Cells hit;
    } cases[] = {{5, 5, {{4, 5}, {5, 5}, {6, 5}, {5, 4}, {5, 6}}}, {0, 10, {{0, 10}, {1, 10}, {0, 9}}}};
    for (const Case& c : cases) {
        // Two covers stand on arms of the plus at (5, 5), one breakable and one not; the third, at
        // (6, 6), is on its diagonal and must stay out of reach.
        RulesStage s(mapOf(Grid::noLines(), {breakable(6, 5), unbreakable(5, 6), breakable(6, 6)}));
        ASSERT_TRUE(s.rules.armSkill(2));
        s.rules.skillTouch(2, c.row, c.col);
        EXPECT_EQ(markedPieces(s), c.hit) << s.text();
        EXPECT_EQ(topMarked(s, 6, 5), c.hit.count({6, 5}) == 1);
        EXPECT_FALSE(topMarked(s, 5, 6));
        EXPECT_FALSE(topMarked(s, 6, 6));
        EXPECT_EQ(s.rules.armedSkill, -1);
        s.rules.runToEnd();
        EXPECT_TRUE(s.rules.canTouchMap());
    }
}

// An armed item blocks a skill, and an armed skill blocks a further one, even the same one again.
TEST(RulesItems, WhileSomethingIsArmedNoSkillIsTaken) {
    RulesStage s(mapOf(Grid::noLines()));
    arm(s, TTItem::BOMB);
    EXPECT_FALSE(s.rules.armSkill(2));
    EXPECT_EQ(s.rules.armedItem, static_cast<int>(TTItem::BOMB));
    s.rules.itemTouch(TTItem::BOMB, 5, 5);
    s.rules.runToEnd();

    ASSERT_TRUE(s.rules.armSkill(2));
    EXPECT_TRUE(s.rules.isArmed());
    EXPECT_FALSE(s.rules.armSkill(2));
    // Still the bomb's single report: arming a skill adds no ITEM_USED.
    EXPECT_EQ(s.level.count(BoardEvent::ITEM_USED), 1u);
}

TEST(RulesItems, ADecidedLevelTakesNoItemOrSkill) {
    RulesStage s(mapOf(Grid::noLines()));
    arm(s, TTItem::BOMB);
    // Set after arming, so the bomb is ready and the decided level is what stops the strike.
    s.level.finished = true;
    s.rules.itemTouch(TTItem::BOMB, 5, 5);
    EXPECT_TRUE(markedPieces(s).empty());
    s.rules.skillTouch(2, 5, 5);
    EXPECT_TRUE(markedPieces(s).empty());
    // Disarmed by hand, or the refusal below could come from the armed bomb instead of the decided
    // level.
    s.rules.armedItem = -1;
    EXPECT_TRUE(s.rules.levelDecided());
    EXPECT_FALSE(s.rules.armSkill(2));
    // Won or lost on the board itself is decided too.
    RulesStage won(mapOf(Grid::noLines()));
    for (LevelState state : {LevelState::TARGETS_MET, LevelState::LOST}) {
        won.rules.levelState = state;
        EXPECT_TRUE(won.rules.levelDecided());
        EXPECT_FALSE(won.rules.armSkill(2));
    }
}

TEST(RulesItems, ExtraMovesNeedNoCellAndLetALevelOutOfMovesPlayOn) {
    RulesStage s(mapOf(Grid::noLines()));
    s.rules.levelState = LevelState::OUT_OF_MOVES;
    s.rules.itemUsed(TTItem::STEP_5);
    EXPECT_EQ(s.rules.levelState, LevelState::PLAYING);
    EXPECT_FALSE(s.rules.isArmed());
    std::vector<BoardEvent> used = s.level.of(BoardEvent::ITEM_USED);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].value, static_cast<int>(TTItem::STEP_5));
}

TEST(RulesItems, AnItemUsedOnABoardWithoutAMoveReshufflesItFirst) {
    // The level was out of moves, so the end of the last move left the board as it was.
    Grid g = Grid::noLines();
    // Three cells get new colours from the formula: (9, 7) gives (14 + 9) % 5 + 1 = 4. The
    // assertion below confirms that no move remains, which the rest of the test depends on.
    for (auto [r, c] : {std::pair{9, 7}, std::pair{9, 8}, std::pair{8, 9}})
        g.set(r, c, std::to_string((2 * c + r) % 5 + 1));
    RulesStage s(mapOf(g));
    ASSERT_FALSE(s.rules.haveEliminateStep());
    arm(s, TTItem::BOMB);
    EXPECT_FALSE(s.rules.canTouchMap());
    EXPECT_EQ(s.level.count(BoardEvent::RESHUFFLE_TIP), 1u);
    s.rules.runToEnd();
    EXPECT_TRUE(s.rules.canTouchMap());
    EXPECT_TRUE(s.rules.haveEliminateStep());
    EXPECT_EQ(s.rules.armedItem, static_cast<int>(TTItem::BOMB));
}

TEST(RulesItems, TheFirstRolesSkillDealsAfterItsEffectAndResolvesTheLinesASecondLater) {
    RulesStage s(mapOf(Grid::noLines()));
    std::string before = s.text();
    s.rules.reshuffleSkill(700);
    EXPECT_FALSE(s.rules.canTouchMap());
    // One millisecond short of the 700 ms effect nothing has moved; the next one brings the deal.
    s.rules.advance(699);
    EXPECT_EQ(s.text(), before) << "dealt before the effect burnt out";
    s.rules.advance(1);
    ASSERT_EQ(s.level.count(BoardEvent::RESHUFFLED), 1u);
    EXPECT_EQ(s.level.count(BoardEvent::RESHUFFLE_TIP), 0u);
    EXPECT_NE(s.text(), before);
    // At 999 ms after the deal the board is still closed to touches.
    s.rules.advance(999);
    EXPECT_FALSE(s.rules.canTouchMap());
    s.rules.runToEnd();
    EXPECT_TRUE(s.rules.canTouchMap());
    EXPECT_TRUE(s.rules.haveEliminateStep());
}
