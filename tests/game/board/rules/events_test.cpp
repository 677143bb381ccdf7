#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesStage.h"

using namespace board;

namespace {
LevelMapFixture sixesTargeted() {
    LevelMapFixture f = mapOf(Grid::noLines().set(2, 2, "7").set(2, 3, "7").set(1, 4, "7"));
    f.targets = "e6-3 o3-1";
    return f;
}

// What a level keeps of the events, in order.
std::vector<std::string> levelsView(const std::vector<BoardEvent>& heard) {
    std::vector<std::string> out;
    for (const BoardEvent& e : heard) {
        switch (e.kind) {
            case BoardEvent::MOVE_USED:
                out.push_back("move");
                break;
            case BoardEvent::PIECE_REMOVED:
                out.push_back("removed e" + std::to_string(e.id));
                break;
            case BoardEvent::PASS_REMOVED:
                out.push_back("pass " + std::to_string(e.value));
                break;
            case BoardEvent::COMBO:
                out.push_back("combo");
                break;
            case BoardEvent::SETTLED:
                out.push_back("settled");
                break;
            default:
                break;
        }
    }
    return out;
}
}  // namespace

// Grid::noLines' spare move: three 6s in row 9; nothing falls into a line, and the 7s left
// leave a move, so no reshuffle follows.
TEST(RulesEvents, AMoveIsReportedFromTheCountedSwapToTheSettle) {
    RulesStage s(sixesTargeted());
    s.swap(8, 9, 9, 9);
    // The move counts as soon as the swap made a line; each piece reports before it goes;
    // the pass, then the settle, come after all of them.
    std::vector<std::string> expected = {"move",       "removed e6", "removed e6",
                                         "removed e6", "pass 3",     "settled"};
    EXPECT_EQ(levelsView(s.level.heard), expected);
    // The swap is shown first, and the idle hint starts again at the end.
    EXPECT_EQ(s.level.heard.front().kind, BoardEvent::PIECES_SWAPPED);
    EXPECT_EQ(s.level.heard.back().kind, BoardEvent::IDLE_TIMER);
    EXPECT_EQ(s.level.heard.back().value, 1);
}

TEST(RulesEvents, EventsComeAtTheMomentsOfTheRulesClock) {
    RulesStage s(sixesTargeted());
    s.swap(8, 9, 9, 9);
    auto firstAt = [&](BoardEvent::Kind kind) {
        for (size_t i = 0; i < s.level.heard.size(); ++i)
            if (s.level.heard[i].kind == kind) return s.level.heard[i].at;
        return -1L;
    };
    EXPECT_EQ(firstAt(BoardEvent::PIECES_SWAPPED), 0);
    EXPECT_EQ(firstAt(BoardEvent::MOVE_USED), BoardRules::kSwapMs);
    EXPECT_EQ(firstAt(BoardEvent::PIECE_REMOVED), BoardRules::kSwapMs);
    // The removal takes its time, then the fall.
    EXPECT_EQ(firstAt(BoardEvent::PIECE_FELL), BoardRules::kSwapMs + BoardRules::kRemovalMs);
    EXPECT_GT(firstAt(BoardEvent::SETTLED), firstAt(BoardEvent::PIECE_FELL));
}

TEST(RulesEvents, ABoardInNoLevelPlaysOnItsOwn) {
    RulesStage s(sixesTargeted());
    s.rules.setReferee(nullptr);
    EXPECT_EQ(&s.rules.referee(), &BoardReferee::none());
    std::string before = s.text();
    s.swap(8, 9, 9, 9);
    EXPECT_NE(s.text(), before);
    EXPECT_TRUE(s.rules.canTouchMap());
    EXPECT_EQ(s.rules.levelState, LevelState::PLAYING);
    EXPECT_TRUE(s.level.heard.empty());
}
