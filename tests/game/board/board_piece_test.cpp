/*
 * Exercises single piece nodes: their queue of waypoints, their removal and their selection frame.
 * The movement tests use a loose piece and drive its queue directly, one frame or a stretch of
 * time at a time. The removal and frame tests use pieces of the loaded board and compare what the
 * nodes show with what the scene has counted.
 */
#include <gtest/gtest.h>

#include "BoardStage.h"

namespace {
// The piece hangs under the map node, so it is animated with the board, but it is not entered in
// elementGrid. It stands at cell (0, 0).
EliminateElement* loosePiece(BoardStage& s, int id) {
    EliminateElement* e = EliminateElement::createElement(id, id, 0, 0, 0, false, EliminateElement::NONE);
    s.board->mapNode->addChild(e);
    return e;
}
}  // namespace

TEST(BoardPiece, DelayMovePadsTheQueueWithWaitSlots) {
    BoardStage s(mapOf(Grid::noLines()));
    // delayMove fills the queue up to n entries and does not add n: with one queued and n = 3 it
    // adds two, with four queued it adds none.
    struct Case {
        size_t queued, n, after;
    } cases[] = {{1, 3, 3}, {4, 3, 4}, {0, 2, 2}, {2, 2, 2}};
    for (const Case& c : cases) {
        EliminateElement* e = loosePiece(s, 1);
        for (size_t i = 0; i < c.queued; ++i)
            e->waypoints.push_back(board::cellCentre(1, 0));
        e->delayMove(static_cast<int>(c.n));
        EXPECT_EQ(e->waypoints.size(), c.after) << c.queued << " then delayMove(" << c.n << ")";
        // Checks the added tail only; the entries before it are the real moves pushed above.
        for (size_t i = c.queued; i < e->waypoints.size(); ++i)
            EXPECT_TRUE(board::isWaitSlot(e->waypoints[i]));
    }
}

TEST(BoardPiece, AWaitSlotThenAMoveStandsStillThenMovesAndBounces) {
    BoardStage s(mapOf(Grid::noLines()));
    EliminateElement* e = loosePiece(s, 2);
    // Queue order is play order, so the wait has to go in before the move.
    e->delayMove(1);
    e->moveTo(1, 0);
    // Each queued step starts on the frame after the one before it ended.
    s.h.advance(0.1);
    EXPECT_EQ(e->getPosition(), board::cellCentre(0, 0));  // the wait slot
    // The 0.1 seconds already run count as six frames. The limit of 20 ends the loop if the piece
    // never arrives.
    int frames = 6;
    while (e->getPosition() != board::cellCentre(1, 0) && frames < 20) {
        s.h.frame();
        ++frames;
    }
    EXPECT_LE(frames, 12 + 2);
    // The landing bounce squashes the picture, then eases it back.
    EXPECT_LT(e->sprite->getScaleY(), 1.0f);
    s.h.advance(2.0);
    EXPECT_FLOAT_EQ(e->sprite->getScaleY(), 1.0f);
    EXPECT_TRUE(e->waypoints.empty());
    EXPECT_FALSE(e->moving);
}

TEST(BoardPiece, ATargetPieceFliesToTheBottleAndOthersShrink) {
    LevelMapFixture f = mapOf(Grid::noLines());
    f.targets = "e2-5";
    BoardStage s(f);
    EliminateElement* target = nullptr;
    EliminateElement* other = nullptr;
    // Takes the first piece of each id; e2 is the level's target and e3 is not.
    for (EliminateElement* e : s.board->elementGrid) {
        if (!target && e->id == 2) target = e;
        if (!other && e->id == 3) other = e;
    }
    ASSERT_TRUE(target && other);
    size_t sceneChildren = s.scene->getChildrenCount();
    EXPECT_FLOAT_EQ(target->remove(), 0.3f);
    EXPECT_FALSE(target->isVisible());
    EXPECT_EQ(s.scene->getChildrenCount(), sceneChildren + 1);  // the flying copy
    EXPECT_EQ(s.scene->collected["e2"], 1);
    other->remove();
    // Just past the 0.3 seconds that the target's removal reported.
    s.h.advance(0.35);
    EXPECT_FLOAT_EQ(other->getScale(), 0.f);
    EXPECT_EQ(s.scene->collected["e2"], 1);
    // Both removals score 100 each, while only the target piece raised a collected count.
    EXPECT_EQ(s.scene->score, 200);
}

// The gold frame marks the selected piece only; an empty cell never shows it.
TEST(BoardPiece, EmptyCellsNeverShowTheSelectionFrame) {
    // A piece that has no frame sprite at all counts as not showing one.
    auto frameShown = [](const EliminateElement* e) {
        return e->selectSprite && e->selectSprite->isVisible();
    };
    Grid g = Grid::noLines();
    // Two kinds of empty cell: both have an element node but no picture.
    g.set(2, 2, "0").set(3, 3, "_");
    BoardStage s(mapOf(g));
    for (auto [r, c] : {std::pair{2, 2}, {3, 3}}) {
        ASSERT_FALSE(s.at(r, c)->hasSprite());
        EXPECT_FALSE(frameShown(s.at(r, c))) << r << ", " << c;
    }
    EXPECT_FALSE(frameShown(s.at(5, 5)));
    // The three 6s go and nothing refills the top row above them: no creator on this board.
    s.swap(8, 9, 9, 9);
    s.settle();
    int holes = 0;
    for (int r = 0; r < board::kRows; ++r)
        for (int c = 0; c < board::kCols; ++c) {
            const EliminateElement* e = s.at(r, c);
            if (!e->hasSprite()) ++holes;
            EXPECT_FALSE(frameShown(e)) << r << ", " << c << "\n" << s.text();
        }
    EXPECT_GE(holes, 3) << s.text();
    // Row 10 is the top row, where the gap in column 8 ends up once the pieces above it have
    // fallen.
    EXPECT_FALSE(s.at(10, 8)->hasSprite());
}
