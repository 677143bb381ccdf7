#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardStage.h"
#include "engine/Director.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

// A listener that writes down what the board reports, in order, and answers as told.
struct Recorder : BoardEvents {
    std::vector<std::string> heard;
    bool finished = false;
    bool takesPieces = false;

    void levelLoaded(int moves, const LevelTargets& targets) override {
        heard.push_back("loaded " + std::to_string(moves) + " " + std::to_string(targets.size()));
    }
    void pieceRemoved() override { heard.push_back("removed"); }
    bool pieceCollected(const EliminateElement& piece) override {
        heard.push_back("collected e" + std::to_string(piece.id));
        return takesPieces;
    }
    void passRemoved(int pieces, const Vec2&) override { heard.push_back("pass " + std::to_string(pieces)); }
    void moveUsed() override { heard.push_back("move"); }
    void comboShown(int) override { heard.push_back("combo"); }
    void boardSettled() override { heard.push_back("settled"); }
    bool levelFinished() const override { return finished; }
};

// A board of its own in a bare scene: no level scene around it.
struct LoneBoard {
    Harness h;
    MapLayer* board = nullptr;

    explicit LoneBoard(const LevelMapFixture& map, BoardEvents* events = nullptr) {
        ProcessRandom::lockSeed(1);
        MapLayer::setMapFileOverride(map.writeTo(h.writablePath() + "lone.tmx"));
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        h.frame();
        board = MapLayer::create(7, events);
        scene->addChild(board);
    }
    ~LoneBoard() {
        MapLayer::setMapFileOverride("");
        ProcessRandom::unlockSeed();
    }
    // Grid::noLines' spare move: three 6s in row 9; nothing falls into a line, and the 7s
    // of sixesTargeted leave a move, so no reshuffle follows.
    void playSpareMove() {
        h.drag(board->mapNode->convertToWorldSpace(board::cellCentre(8, 9)),
               board->mapNode->convertToWorldSpace(board::cellCentre(9, 9)));
        for (int i = 0; i < 60 * 60 && !board->canTouchMap(); ++i)
            h.frame();
    }
};

LevelMapFixture sixesTargeted() {
    LevelMapFixture f = mapOf(Grid::noLines().set(2, 2, "7").set(2, 3, "7").set(1, 4, "7"));
    f.targets = "e6-3 o3-1";
    return f;
}

}  // namespace

TEST(BoardEvents, AMoveIsReportedFromTheCountedSwapToTheSettle) {
    Recorder recorder;
    LoneBoard s(sixesTargeted(), &recorder);
    ASSERT_NE(s.board, nullptr);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"loaded 20 2"});
    recorder.heard.clear();
    s.playSpareMove();
    // The move counts as soon as the swap made a line; each piece reports before it goes;
    // the pass, then the settle, come after all of them.
    std::vector<std::string> expected = {"move"};
    for (int i = 0; i < 3; ++i) {
        expected.push_back("collected e6");
        expected.push_back("removed");
    }
    expected.push_back("pass 3");
    expected.push_back("settled");
    EXPECT_EQ(recorder.heard, expected);
}

TEST(BoardEvents, APieceTheLevelTakesHidesAndOneItDoesNotShrinks) {
    for (bool takes : {false, true}) {
        Recorder recorder;
        recorder.takesPieces = takes;
        LoneBoard s(sixesTargeted(), &recorder);
        EliminateElement* six = s.board->elementAt(9, 8);
        ASSERT_EQ(six->id, 6);
        RefPtr<EliminateElement> keep(six);
        EXPECT_FLOAT_EQ(six->remove(), 0.3f);
        s.h.advance(0.35);
        EXPECT_EQ(six->isVisible(), !takes) << "taken " << takes;
        EXPECT_FLOAT_EQ(six->getScale(), takes ? 1.0f : 0.0f) << "taken " << takes;
    }
}

TEST(BoardEvents, AFinishedLevelsBoardTakesNoSwap) {
    Recorder recorder;
    recorder.finished = true;
    LoneBoard s(sixesTargeted(), &recorder);
    recorder.heard.clear();
    std::string before = boardText(*s.board);
    s.playSpareMove();
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(boardText(*s.board), before);
}

TEST(BoardEvents, ABoardInNoLevelPlaysOnItsOwn) {
    LoneBoard s(sixesTargeted());
    ASSERT_NE(s.board, nullptr);
    EXPECT_EQ(&s.board->events(), &BoardEvents::none());
    std::string before = boardText(*s.board);
    s.playSpareMove();
    EXPECT_NE(boardText(*s.board), before);
    EXPECT_TRUE(s.board->canTouchMap());
    EXPECT_EQ(s.board->levelState, LevelState::PLAYING);
    // No overlay to show it in: nothing of the move went beyond the board.
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildrenCount(), 1u);
}
