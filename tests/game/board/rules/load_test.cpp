/*
 * Checks what loading makes of a map's string properties, by building a fixture and reading the
 * state straight after the RulesStage is constructed. No turn is run, so the values are those
 * loading left.
 */
#include <gtest/gtest.h>

#include "RulesStage.h"

using namespace board;

// Text such as "yes" or "1" counts as absent and falls back to canMove: "yes" with canMove true
// gives true, "1" with canMove false gives false.
TEST(RulesLoad, CanDownDefaultsToCanMove) {
    struct Case {
        const char* canMove;
        const char* canDown;  // nullptr = absent
        bool expected;
    } cases[] = {{"true", nullptr, true},   {"true", "false", false}, {"false", "true", true},
                 {"false", nullptr, false}, {"true", "yes", true},    {"false", "1", false}};
    for (const Case& c : cases) {
        std::map<std::string, std::string> flags{{"canMove", c.canMove}};
        if (c.canDown) flags["canDown"] = c.canDown;
        RulesStage s(mapOf(Grid::noLines(), {obstacle(5, 5, 4, flags)}));
        ASSERT_EQ(s.stackSize(5, 5), 1u);
        EXPECT_EQ(s.top(5, 5)->canDown, c.expected)
            << c.canMove << " / " << (c.canDown ? c.canDown : "absent");
    }
}

TEST(RulesLoad, WarpGatesPairByGateId) {
    auto gate = [](int row, int col, int gateId, int gateType) {
        return obstacle(row, col, 40 + gateType,
                        {{"specialType", "1"},
                         {"gateId", std::to_string(gateId)},
                         {"gateType", std::to_string(gateType)}});
    };
    RulesStage s(mapOf(Grid::noLines(), {gate(7, 2, 1, 2), gate(3, 8, 1, 1), gate(5, 5, 2, 1)}));
    // Gate type 2 is found as the entry, type 1 as the exit. The pair hold each other's cell; gate
    // id 2 has no partner, so its cell stays kNoCell.
    const Obstacle* entry = s.state().findWarpGate(7, 2, ENTRY);
    const Obstacle* exit = s.state().findWarpGate(3, 8, EXIT);
    const Obstacle* lonely = s.state().findWarpGate(5, 5, EXIT);
    ASSERT_TRUE(entry && exit && lonely);
    EXPECT_EQ(entry->exitCell, (Cell{3, 8}));
    EXPECT_EQ(exit->entryCell, (Cell{7, 2}));
    EXPECT_EQ(lonely->entryCell, kNoCell);
}

TEST(RulesLoad, AnObjectWithoutAnIdPropertyIsAnEmptyCell) {
    FixtureObstacle plainObstacle = obstacle(4, 4, 0, {{"canThrough", "true"}});
    plainObstacle.props.erase("id");
    RulesStage s(mapOf(Grid::noLines().set(5, 5, "_"), {plainObstacle}));
    EXPECT_EQ(s.token(5, 5), "0");
    EXPECT_EQ(s.at(5, 5).id, 0);
    // Unlike a piece, an obstacle without an id still takes its place in the stack, with id 0.
    ASSERT_EQ(s.stackSize(4, 4), 1u);
    EXPECT_EQ(s.top(4, 4)->id, 0);
}

TEST(RulesLoad, TheBoardTextShowsPiecesAndStacks) {
    RulesStage s(mapOf(
        Grid::filled(".")
            .set(10, 0, "1|")
            .set(10, 1, "2-")
            .set(10, 2, "3*")
            .set(10, 3, "B")
            .set(10, 4, "C")
            .set(10, 5, "0")
            .set(10, 6, "4g"),
        {obstacle(10, 6, 20, {{"canThrough", "true"}}), obstacle(10, 6, 21, {{"canThrough", "true"}})}));
    std::string text = s.text();
    // The text starts at the top row, 10, and a stack lists its ids bottom first. The gift of 4g
    // does not show, so it is read from the piece.
    EXPECT_EQ(text.substr(0, text.find('\n')), "1| 2- 3* B C 0 4[20,21] . . . .");
    EXPECT_EQ(s.at(10, 6).giftType, GIFT_1);
}
