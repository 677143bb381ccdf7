/*
 * Drives the board's usable items and skills on a staged board: a test lays out a grid, gives the
 * player items, arms one and taps, then reads which pieces are marked and what is still armed. For
 * an item or skill that needs a cell, arming and striking are separate steps: useItem or armSkill
 * leaves the board waiting and a later tap delivers the strike. Marks are read straight after the
 * tap; settle is called when the board has to be at rest again. The item counts live in a
 * singleton that outlives a test, so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardStage.h"
#include "GameTestEnv.h"
#include "engine/ui/Widget.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

class BoardItems : public ::testing::Test {
protected:
    // Fresh player data, so the items a test gives are all there is.
    BoardItems() { game_testing::resetGameSingletons(); }
    // The second reset keeps leftover items from reaching tests of other fixtures in the same
    // process.
    ~BoardItems() override { game_testing::resetGameSingletons(); }

    static TTDataManager& data() { return *TTDataManager::getInstance(); }
    // The player owns one and uses it: the board waits for a cell.
    static void arm(BoardStage& s, TTItem item) {
        // The count is set, not added to, so a test can tell that the item was spent by reading
        // zero afterwards.
        data().items[item] = 1;
        // A fatal assertion leaves only this helper; after a failure here the calling test still
        // runs on.
        ASSERT_TRUE(s.board->useItem(item, nullptr, nullptr));
        ASSERT_EQ(s.board->armedItem, static_cast<int>(item));
    }
    // Cells without an element node are passed over before their piece is read. The result is a
    // set, so it compares with an expected set whatever the order of the scan.
    static Cells markedPieces(const BoardStage& s) {
        Cells out;
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 11; ++c)
                if (s.at(r, c) && s.piece(r, c)->marked) out.insert({r, c});
        return out;
    }
};

TEST_F(BoardItems, TheTalismanTakesEveryPieceOfTheTouchedColour) {
    BoardStage s(mapOf(Grid::noLines().set(5, 5, "B").set(6, 6, "0")));
    arm(s, TTItem::TALISMAN);
    // A colour bomb and an empty cell have no colour: the talisman waits.
    for (auto [r, c] : {std::pair{5, 5}, std::pair{6, 6}}) {
        s.tap(r, c);
        EXPECT_EQ(s.board->armedItem, static_cast<int>(TTItem::TALISMAN));
        EXPECT_TRUE(markedPieces(s).empty());
    }
    // The colour is read off the board before the strike, so the test does not depend on which
    // colour the layout puts at (2, 2).
    int colour = s.piece(2, 2)->type;
    s.tap(2, 2);
    Cells sameColour;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            if (s.piece(r, c)->type == colour) sameColour.insert({r, c});
    // Set equality works both ways: no piece of the colour is missed and no piece of another
    // colour is marked.
    EXPECT_EQ(markedPieces(s), sameColour);
    // Guards against the comparison above holding for a handful of pieces only.
    EXPECT_GT(sameColour.size(), 20u);
    EXPECT_EQ(s.board->armedItem, -1);
    EXPECT_EQ(data().getItemNumber(TTItem::TALISMAN), 0);
}

TEST_F(BoardItems, ATouchOffTheBoardKeepsTheItemArmed) {
    // With (0, 0) missing, the last point of the loop lies inside the grid's rectangle and still
    // on no cell.
    BoardStage s(mapOf(Grid::noLines().set(0, 0, ".")));
    arm(s, TTItem::BOMB);
    // Row -3 is three rows under the bottom row, 0, and column 13 is three past the last column,
    // 10.
    engine::Vec2 below = s.board->mapNode->convertToWorldSpace(board::cellCentre(-3, 5));
    engine::Vec2 right = s.board->mapNode->convertToWorldSpace(board::cellCentre(4, 13));
    // Less than a cell past the bottom and the left edge is off the board too.
    engine::Vec2 justBelow = s.board->mapNode->convertToWorldSpace(board::cellCentre(0, 5) +
                                                                   engine::Vec2(0, -0.6f * board::kCellSize));
    // 0.6 of a cell from the centre is 0.1 past the edge. A conversion that cuts toward zero
    // instead of rounding down would still take this point for column 0.
    engine::Vec2 justLeft = s.board->mapNode->convertToWorldSpace(board::cellCentre(5, 0) +
                                                                  engine::Vec2(-0.6f * board::kCellSize, 0));
    for (engine::Vec2 p : {below, right, justBelow, justLeft,
                           s.board->mapNode->convertToWorldSpace(board::cellCentre(0, 0))}) {
        s.h.tap(p);
        EXPECT_EQ(s.board->armedItem, static_cast<int>(TTItem::BOMB));
        EXPECT_TRUE(markedPieces(s).empty());
        EXPECT_EQ(s.board->selectedElement, nullptr);
    }
    // The misses have cost nothing: the bomb still strikes, and takes nine pieces, as many as a
    // block of 3 by 3 holds.
    s.tap(5, 5);
    EXPECT_EQ(markedPieces(s).size(), 9u);
}

TEST_F(BoardItems, WhileSomethingIsArmedNoOtherItemOrSkillIsTaken) {
    BoardStage s(mapOf(Grid::noLines()));
    data().items[TTItem::SHOVEL] = 1;
    arm(s, TTItem::BOMB);
    // A refusal must leave everything as it was, so the shovel count and the armed bomb are both
    // checked after it.
    EXPECT_FALSE(s.board->useItem(TTItem::SHOVEL, nullptr, nullptr));
    EXPECT_FALSE(s.board->armSkill(2));
    EXPECT_EQ(data().getItemNumber(TTItem::SHOVEL), 1);
    EXPECT_EQ(s.board->armedItem, static_cast<int>(TTItem::BOMB));
    // Uses up the bomb and brings the board to rest, so that in the second half a skill is the
    // thing that waits.
    s.tap(5, 5);
    s.settle();

    ASSERT_TRUE(s.board->armSkill(2));
    EXPECT_FALSE(s.board->useItem(TTItem::SHOVEL, nullptr, nullptr));
    EXPECT_FALSE(s.board->armSkill(2));
    EXPECT_EQ(data().getItemNumber(TTItem::SHOVEL), 1);
    // The bomb alone counts as a used item; neither the refused shovel nor the armed skill adds to
    // the task.
    EXPECT_EQ(s.scene->levelTaskCounts[TaskType::USE_ITEM], 1);
}

TEST_F(BoardItems, ADecidedLevelTakesNoItemOrSkill) {
    BoardStage s(mapOf(Grid::noLines()));
    // Armed before the level is decided, to cover an item that is still waiting at that moment.
    arm(s, TTItem::BOMB);
    s.scene->finished = true;
    s.tap(5, 5);
    EXPECT_TRUE(markedPieces(s).empty());
    // The direct call goes past the tap handling, so the strike itself has to refuse.
    s.board->skillTouch(2, 5, 5);
    EXPECT_TRUE(markedPieces(s).empty());
    // Takes away the other reason for a refusal, so the calls below are turned down for the
    // finished level alone.
    s.board->armedItem = -1;
    data().items[TTItem::SHOVEL] = 1;
    EXPECT_FALSE(s.board->useItem(TTItem::SHOVEL, nullptr, nullptr));
    EXPECT_FALSE(s.board->armSkill(2));
    EXPECT_EQ(data().getItemNumber(TTItem::SHOVEL), 1);
}

TEST_F(BoardItems, ExtraMovesNeedNoCellAndLetALevelOutOfMovesPlayOn) {
    BoardStage s(mapOf(Grid::noLines()));
    data().items[TTItem::STEP_5] = 1;
    s.board->levelState = LevelState::OUT_OF_MOVES;
    int done = 0;
    // The callback has to have run once by the time the call returns, as no tap follows to
    // complete the item.
    ASSERT_TRUE(s.board->useItem(
        TTItem::STEP_5, [&] { ++done; }, nullptr));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(s.board->levelState, LevelState::PLAYING);
    EXPECT_FALSE(s.board->isArmed());
    EXPECT_EQ(s.scene->levelTaskCounts[TaskType::USE_ITEM], 1);
    EXPECT_EQ(data().getItemNumber(TTItem::STEP_5), 0);
}

TEST_F(BoardItems, ArmingDropsTheSelectionSoTheStrikeLeavesNoStalePiece) {
    // The bomb takes the selected piece; a selection kept across it would pair the
    // next touch with a cell whose piece has gone.
    BoardStage s(mapOf(Grid::noLines()));
    s.tap(5, 5);
    ASSERT_EQ(s.board->selectedElement, s.at(5, 5));
    arm(s, TTItem::BOMB);
    EXPECT_EQ(s.board->selectedElement, nullptr);
    EXPECT_FALSE(s.at(5, 5)->selected);
    s.tap(5, 5);
    s.settle();
    // The settled board is the baseline: a swap of (5, 5) with (5, 6) would show as a difference
    // in this text.
    std::string before = s.text();
    s.tap(5, 6);  // a fresh selection, no swap with the old cell
    EXPECT_EQ(s.board->selectedElement, s.at(5, 6));
    EXPECT_EQ(s.text(), before);
}

TEST_F(BoardItems, TheStrikeHidesTheItemOverlayAndShowsTheBottle) {
    BoardStage s(mapOf(Grid::noLines()));
    // The level layout's overlay, as the scene shows it for an armed item.
    auto* root = engine::ui::Widget::create();
    auto* overlay = engine::ui::Widget::create();
    overlay->setName("panel_item_effect");
    root->addChild(overlay);
    s.scene->addChild(root);
    s.scene->rootLayout = root;
    s.scene->itemEffectPanel = overlay;
    ASSERT_NE(s.scene->bottleSprite, nullptr);
    for (bool skill : {false, true}) {
        // Both nodes start each round in the opposite state, so the skill's round cannot pass on
        // what the shovel's round left behind.
        overlay->setVisible(true);
        s.scene->bottleSprite->setVisible(false);
        if (skill)
            ASSERT_TRUE(s.board->armSkill(2));
        else
            arm(s, TTItem::SHOVEL);
        s.tap(5, 5);
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_TRUE(s.scene->bottleSprite->isVisible());
        // The first strike has to finish before the next round arms the skill.
        s.settle();
    }
}

}  // namespace
