/*
 * Loads levels from maps built in code and checks what arrives on the board, in the obstacle
 * stacks, in the level scene and in the log. A test fills a LevelMapFixture and hands it to
 * BoardStage, which loads it while being constructed, so a LogCapture has to exist before the
 * stage to see the loader's lines. Other tests call the parsing functions directly. Bad entries
 * are expected to be left out while the rest of the level still loads; a map that cannot be used
 * at all gives no scene or an error text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "BoardStage.h"
#include "LogCapture.h"
#include "engine/scene/ClippingNode.h"
#include "game/board/LevelMap.h"
#include "game/data/TTDataManager.h"

namespace {
// Fills all 121 cells, so piece counts can be checked against a full board.
LevelMapFixture plainMap() {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    return f;
}
// Describes a piece object that follows the grid's own objects in the map. The coordinates are
// text so that they can hold values such as "nan"; left empty, the row and column place the piece.
FixturePiece laterPiece(int row, int col, const char* token, const char* x = "", const char* y = "") {
    FixturePiece p;
    p.row = row;
    p.col = col;
    p.token = token;
    p.x = x;
    p.y = y;
    return p;
}
}  // namespace

TEST(BoardLoad, RowAndColumnFormulas) {
    // The table fits adding 32 for a column, or 96 for a row, dividing by 64 and cutting toward
    // zero. So 31 gives column 63 / 64 = 0 and 32 gives column 1, while -40 gives -8 / 64, still
    // column 0, and -100 gives -68 / 64, column -1. For y = 0 the row is 96 / 64, cut to 1.
    struct Case {
        float v;
        int row, col;
    } cases[] = {{0, 1, 0}, {31, 1, 0}, {32, 2, 1}, {-32, 1, 0}, {-40, 0, 0}, {-100, 0, -1}, {640, 11, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapLayer::getRowByY(c.v), c.row) << "y " << c.v;
        EXPECT_EQ(MapLayer::getColByX(c.v), c.col) << "x " << c.v;
    }
}

TEST(BoardLoad, ObjectsAuthoredOnATileLandInThatTilesCell) {
    LevelMapFixture f;
    // The corners (10, 0) and (0, 10) hold different pieces, so swapped rows and columns would
    // show.
    f.rows = Grid::filled(".").set(3, 4, "2").set(10, 0, "1").set(0, 10, "5").rows();
    BoardStage s(f);
    ASSERT_NE(s.board, nullptr);
    EXPECT_EQ(s.token(3, 4), "2");
    EXPECT_EQ(s.token(10, 0), "1");
    EXPECT_EQ(s.token(0, 10), "5");
    // The cell under (3, 4) stays missing; an object read one row too low would land here.
    EXPECT_EQ(s.token(2, 4), ".");
    // The piece stands at its cell centre.
    EXPECT_EQ(s.at(3, 4)->getPosition(), engine::Vec2(256, 192));
}

// Groups are read by rising number until one is not there. A hidden group is passed over and the
// reading goes on, while a missing number ends it.
TEST(BoardLoad, ObstructionGroupsStopAtAGapAndSkipHiddenOnes) {
    LevelMapFixture f = plainMap();
    FixtureObstacle first = obstacle(2, 2, 1, {{"eliminateType", "0"}, {"canThrough", "true"}});
    FixtureObstacle hidden = obstacle(3, 3, 2);
    hidden.group = 2;
    FixtureObstacle afterGap = obstacle(4, 4, 3);
    afterGap.group = 4;
    f.obstacles = {first, hidden, afterGap};
    f.hiddenGroups = {2};
    BoardStage s(f);
    EXPECT_EQ(s.board->obstructionGrid[board::cellIndex(2, 2)].size(), 1u);
    EXPECT_TRUE(s.board->obstructionGrid[board::cellIndex(3, 3)].empty());
    // Group 3 is missing, so group 4 is never read.
    EXPECT_TRUE(s.board->obstructionGrid[board::cellIndex(4, 4)].empty());
}

TEST(BoardLoad, HiddenCollectorGroupAddsNoStencilCell) {
    LevelMapFixture f;
    // With every other cell missing, the stencil gets a single picture from the pieces, and
    // whatever else it holds comes from the collectors.
    f.rows = Grid::filled(".").set(5, 5, "1").rows();
    FixtureObstacle collector = obstacle(4, 5, 30, {{"specialType", "2"}});
    collector.group = 1;
    FixtureObstacle shown = obstacle(6, 5, 30, {{"specialType", "2"}});
    shown.group = 2;
    f.obstacles = {collector, shown};
    f.hiddenGroups = {1};
    BoardStage s(f);
    // Group 1 is hidden and so group 2 still reads (hidden is not a gap): one piece and one collector cell.
    EXPECT_EQ(s.board->clipNode->getStencil()->getChildrenCount(), 2u);
}

// A later entry with the same key replaces the earlier one, so "e1-20 e1-7" gives 7 and not 27.
// Extra spaces are skipped, and an entry without a count, such as "e4", is dropped.
TEST(BoardLoad, TargetListParsing) {
    struct Case {
        const char* text;
        LevelTargets expected;
    } cases[] = {{"e1-20 o3-5", {{"e1", 20}, {"o3", 5}}},
                 {"e1-20 e1-7", {{"e1", 7}}},
                 {"  e2-3    e4 ", {{"e2", 3}}},
                 {"", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(parseLevelTargets(c.text), c.expected) << c.text;
}

TEST(BoardLoad, ATargetWhoseNumbersDoNotFitIsLeftOutWithALogLine) {
    // A count or id past the range of an int, a count below zero or none at all is no
    // target a level can be played to; the rest of the list still stands.
    const char* bad[] = {"e1-99999999999", "e1--5", "e99999999999-3", "e1-", "e4"};
    for (const char* token : bad) {
        // A new capture for each token keeps the lines of earlier rounds out of the count.
        testing_support::LogCapture log;
        std::string text = std::string("e2-4 ") + token;
        EXPECT_EQ(parseLevelTargets(text), (LevelTargets{{"e2", 4}})) << text;
        EXPECT_EQ(log.count(std::string("target \"") + token + "\""), 1u)
            << ::testing::PrintToString(log.lines());
    }
}

// The target slots of the HUD, the start dialog and the loss dialog show these pictures.
TEST(BoardLoad, ATargetKeyNamesItsPicture) {
    // An unknown prefix, a prefix without an id and an empty key all give an empty path.
    const std::pair<const char*, const char*> cases[] = {
        {"e3", "element/e_3_0.png"}, {"o22", "obstruction/ob_22.png"}, {"x3", ""}, {"e", ""}, {"", ""}};
    for (const auto& [key, picture] : cases)
        EXPECT_EQ(targetPicture(key), picture) << key;
}

TEST(BoardLoad, MovesAndTargetsReachTheLevelScene) {
    LevelMapFixture f = plainMap();
    f.moves = 17;
    f.targets = "e2-12 o5-3";
    BoardStage s(f);
    EXPECT_EQ(s.scene->movesTotal, 17);
    // The total is the sum over both targets, 12 + 3 = 15, and each key starts in the collected
    // map at zero.
    EXPECT_EQ(s.scene->targetTotal, 15);
    EXPECT_EQ(s.scene->collected, (std::map<std::string, int>{{"e2", 0}, {"o5", 0}}));
}

TEST(BoardLoad, MapMiddleOfTheExistingCells) {
    LevelMapFixture f;
    Grid g = Grid::filled(".");
    for (int c = 1; c <= 9; ++c)
        g.set(4, c, "1");
    g.set(2, 5, "2").set(8, 5, "3");
    f.rows = g.rows();
    BoardStage s(f);
    // Cell centres lie at 64 times the row or column. Columns 1 to 9 reach from 64 to 576 and rows
    // 2 to 8 from 128 to 512, and both ranges have their middle at 320.
    EXPECT_FLOAT_EQ(s.board->getMapMidX(), 320);
    EXPECT_FLOAT_EQ(s.board->getMapMidY(), 320);
}

TEST(BoardLoad, MissingMapGivesNoLevelScene) {
    engine::Harness h;
    MapLayer::setMapFileOverride(h.writablePath() + "missing.tmx");
    // The failed scene must not stay registered as the running one either, which the next check
    // covers.
    EXPECT_EQ(GameScene::create(7), nullptr);
    EXPECT_EQ(GameScene::getRunningGameScene(), nullptr);
    // The override is static, so without this it would still hold in the tests that follow.
    MapLayer::setMapFileOverride("");
}

TEST(BoardLoad, LevelTargetsReadStraightFromALevelMap) {
    LevelMapFixture f;
    f.rows = Grid::noLines().rows();
    f.targets = "e3-9 o2-4";
    BoardStage s(f);
    // Under the override, level 7 means the map the stage has loaded, so this reading has to agree
    // with the targets the scene holds.
    EXPECT_EQ(TTDataManager::getInstance()->getLevelTarget(7), (LevelTargets{{"e3", 9}, {"o2", 4}}));
    EXPECT_EQ(TTDataManager::getInstance()->getLevelTarget(7), s.scene->targets);
    // The same level now points at no file and gives an empty list, which shows that the call does
    // not return the targets it read before.
    MapLayer::setMapFileOverride(s.h.writablePath() + "nothing-here.tmx");
    EXPECT_TRUE(TTDataManager::getInstance()->getLevelTarget(7).empty());
}

TEST(BoardLoad, AnObjectWithoutAnIdPropertyIsAnEmptyCellNotItsObjectId) {
    // Tiled gives every object an id attribute (here well above 0); only the property counts.
    LevelMapFixture f = plainMap();
    f.rows = Grid::noLines().set(5, 5, "_").rows();
    FixtureObstacle plainObstacle = obstacle(4, 4, 0, {{"canThrough", "true"}});
    // Without this property the object has only the id attribute that Tiled gives it, which must
    // not be taken for an obstacle id.
    plainObstacle.props.erase("id");
    f.obstacles = {plainObstacle};
    testing_support::LogCapture log;
    BoardStage s(f);
    ASSERT_NE(s.board, nullptr);
    EliminateElement* empty = s.at(5, 5);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->id, 0);
    EXPECT_FALSE(empty->hasSprite());
    // The object at (5, 5) is object 61: the old reading asked for its picture.
    EXPECT_EQ(log.count("element/e_61_"), 0u) << ::testing::PrintToString(log.lines());
    const auto& stack = s.board->obstructionGrid[board::cellIndex(4, 4)];
    ASSERT_EQ(stack.size(), 1u);
    // The obstacle keeps its place in the stack with id 0 and is not dropped.
    EXPECT_EQ(stack[0]->id, 0);
}

TEST(BoardLoad, OfTwoPiecesOnACellTheLaterIsKeptAndBothAreNamed) {
    LevelMapFixture f = plainMap();
    // The grid's piece objects get ids 1..121 in reading order, top row first: (7, 2) is object 36.
    f.laterPieces = {laterPiece(7, 2, "3")};
    testing_support::LogCapture log;
    BoardStage s(f);
    ASSERT_NE(s.board, nullptr);
    EXPECT_EQ(s.token(7, 2), "3");
    // Rows 10 to 8 come before row 7, so (7, 2) is object 3 * 11 + 2 + 1 = 36. The added piece
    // follows the grid's 121 objects and gets 122.
    EXPECT_EQ(log.count("\"element\" objects 36 and 122 lie on cell (7, 2); object 122 is used"), 1u)
        << ::testing::PrintToString(log.lines());
    // The earlier piece is gone from the board, and the cell has one stencil picture.
    size_t pieces = 0;
    // Counted among the map node's children and not in elementGrid: a replaced piece left as a
    // child would still be drawn although no cell points to it.
    for (engine::Node* child : s.board->mapNode->getChildren())
        pieces += dynamic_cast<EliminateElement*>(child) != nullptr;
    EXPECT_EQ(pieces, 121u);
    EXPECT_EQ(s.board->clipNode->getStencil()->getChildrenCount(), 121u);
}

// NaN fails every ordered comparison, so a range check that only asks whether a value is too small
// or too large lets it through. 1e30 is finite but far beyond an int, and converting it to one
// before the check is undefined in C++.
TEST(BoardLoad, ObjectsAtCoordinatesThatAreNotNumbersLieOffTheBoard) {
    struct Case {
        const char *x, *y;
    } cases[] = {{"nan", "128"}, {"128", "nan"}, {"inf", "128"}, {"128", "-inf"}, {"1e30", "128"}};
    for (const Case& c : cases) {
        LevelMapFixture f;
        f.rows = Grid::filled(".").set(5, 5, "1").rows();
        f.laterPieces = {laterPiece(0, 0, "2", c.x, c.y)};
        FixtureObstacle odd = obstacle(0, 0, 3);
        odd.x = c.x;
        odd.y = c.y;
        f.obstacles = {odd};
        testing_support::LogCapture log;
        BoardStage s(f);
        ASSERT_NE(s.board, nullptr) << c.x << ", " << c.y;
        EXPECT_EQ(log.count("piece object at"), 1u) << c.x << ", " << c.y;
        EXPECT_EQ(log.count("obstacle object at"), 1u) << c.x << ", " << c.y;
        // The piece and the obstacle share the odd position; each has its own line above, and both
        // lines end in this text.
        EXPECT_EQ(log.count("lies off the board; ignored"), 2u) << c.x << ", " << c.y;
        // Only the one real piece is on the board.
        size_t pieces = 0, obstacles = 0;
        for (int i = 0; i < board::kCells; ++i) {
            pieces += s.board->elementGrid[i] != nullptr;
            obstacles += s.board->obstructionGrid[i].size();
        }
        EXPECT_EQ(pieces, 1u) << c.x << ", " << c.y;
        EXPECT_EQ(obstacles, 0u) << c.x << ", " << c.y;
    }
}

// What the designer's reload shows for a map that cannot be played: the loader's own lines.
TEST(BoardLoad, LevelMapErrorSaysWhyAMapCannotBePlayed) {
    // The stage supplies the harness, in whose writable folder the maps below are written.
    BoardStage s(plainMap());
    const std::string good = plainMap().toTmx();
    // Spoils a copy of the good map in one place. The text to replace has to occur in it, since
    // find would otherwise return npos and replace would throw.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* name;
        std::string text;  // empty: the file is not there
        // Parts that the error must contain; an empty list means that no error is expected. The
        // second part is also looked up in the log, so a failing case needs at least two.
        std::vector<std::string> said;
    } cases[] = {
        {"good.tmx", good, {}},
        {"unclosed.tmx", replaced("</map>", ""), {"unclosed.tmx", "not well-formed XML", "Line number="}},
        {"no_pieces.tmx",
         replaced("name=\"element\"", "name=\"pieces\""),
         {"no_pieces.tmx", "no \"element\" group"}},
        {"missing.tmx", "", {"missing.tmx", "cannot read the file"}},
    };
    for (const Case& c : cases) {
        std::string path = s.h.writablePath() + c.name;
        if (!c.text.empty()) std::ofstream(path) << c.text;
        testing_support::LogCapture log;
        std::string error = levelMapError(path);
        EXPECT_EQ(error.empty(), c.said.empty()) << c.name << ": " << error;
        for (const std::string& part : c.said)
            EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
        // The lines still go to the log.
        if (!c.said.empty()) {
            EXPECT_GE(log.count(c.said[1]), 1u) << c.name;
        }
    }
}
