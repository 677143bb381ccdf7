/*
 * Checks how obstacles leave the board: one breaks through a match on its own cell, others through
 * a mark set by hand, which leaves a removal sprite behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardStage.h"

namespace {
size_t stackSize(const BoardStage& s, int r, int c) {
    return s.board->obstructionGrid[board::cellIndex(r, c)].size();
}
}  // namespace

TEST(BoardObstacles, ACoverUnderAPieceGoesWithIt) {
    // The run fills columns 2 to 4 of row 4, so the obstacle lies under its middle piece.
    BoardStage s(mapOf(Grid::noLines().run(4, 2, 4, "7"),
                       {obstacle(4, 3, 5, {{"canThrough", "true"}, {"eliminateType", "0"}})}, "o5-1"));
    ASSERT_TRUE(s.board->recursionEliminate(-1, -1, -1, -1));
    s.settle();
    EXPECT_EQ(stackSize(s, 4, 3), 0u);
    EXPECT_EQ(s.scene->collected["o5"], 1);
    EXPECT_EQ(s.scene->levelTaskCounts[TaskType::REMOVE_OBSTACLE], 1);
}

TEST(BoardObstacles, RemovalFramesOfIds22And12) {
    // Each id is paired with the number expected in its picture's name: id 12 has to show
    // remove_ani_23_1.
    for (auto [id, frames] : {std::pair{22, 1}, std::pair{12, 23}, std::pair{5, 5}}) {
        BoardStage s(mapOf(Grid::noLines(), {obstacle(5, 5, id, {{"canThrough", "true"}})}));
        Obstruction* o = s.board->topObstruction(5, 5);
        engine::Node* parent = o->getParent();
        size_t before = parent->getChildrenCount();
        // The mark is set directly, so doEliminate has something to remove without any match on
        // the board.
        s.topObstacle(5, 5)->marked = true;
        s.board->doEliminate();
        // The removed obstacle is gone and its removal sprite stands in its place.
        ASSERT_EQ(parent->getChildrenCount(), before);
        // The test has no handle on the removal sprite and looks for it among the parent's
        // children; the last sprite found is taken.
        engine::Sprite* shown = nullptr;
        for (engine::Node* n : parent->getChildren())
            if (auto* sp = dynamic_cast<engine::Sprite*>(n)) shown = sp;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getFileName(), "effect/remove_ani_" + std::to_string(frames) + "_1.png") << id;
    }
}
