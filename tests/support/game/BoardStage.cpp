/*
 * Puts a game scene on a fixture map and drives it with drags, taps and frames, and builds board
 * grids for such maps. The constructor locks the seed and sets the map file before the scene is
 * created, so that creation sees both; the destructor undoes these process-wide settings for the
 * next test.
 */
#include "BoardStage.h"

#include "engine/Director.h"
#include "engine/base/Random.h"

using namespace engine;

BoardStage::BoardStage(const LevelMapFixture& map, long seed, int level) {
    ProcessRandom::lockSeed(seed);
    MapLayer::setMapFileOverride(map.writeTo(h.writablePath() + "board.tmx"));
    Director::getInstance()->runWithScene(GameScene::createScene(level));
    h.frame();
    scene = GameScene::getRunningGameScene();
    // Stays null when no game scene is running; swap(), tap() and settle() need it set.
    board = scene ? scene->mapLayer : nullptr;
}

BoardStage::~BoardStage() {
    MapLayer::setMapFileOverride("");
    ProcessRandom::unlockSeed();
}

void BoardStage::swap(int r1, int c1, int r2, int c2) {
    h.drag(board->mapNode->convertToWorldSpace(board::cellCentre(r1, c1)),
           board->mapNode->convertToWorldSpace(board::cellCentre(r2, c2)));
}

void BoardStage::tap(int row, int col) {
    h.tap(board->mapNode->convertToWorldSpace(board::cellCentre(row, col)));
}

void BoardStage::settle() {
    // Stops after 3600 frames, so a board that never becomes touchable cannot hang the test.
    for (int i = 0; i < 60 * 60 && !board->canTouchMap(); ++i)
        h.frame();
}

Grid Grid::filled(const std::string& token) {
    Grid g;
    for (auto& row : g.cell)
        for (auto& c : row)
            c = token;
    return g;
}

Grid Grid::noLines() {
    Grid g;
    // Neighbours across differ by 2 and up by 1 (mod 5): never three alike in a line.
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            g.cell[r][c] = std::to_string((2 * c + r) % 5 + 1);
    // One spare move far up right (swap (8, 9) with (9, 9) lines up three 6s), so
    // the board never needs a reshuffle after a test's move.
    g.set(9, 7, "6").set(9, 8, "6").set(8, 9, "6");
    return g;
}

std::vector<std::string> Grid::rows() const {
    std::vector<std::string> out;
    // Counts down because the fixture lists the top row, 10, first.
    for (int r = 10; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < 11; ++c)
            line += (c ? " " : "") + cell[r][c];
        out.push_back(line);
    }
    return out;
}

LevelMapFixture mapOf(const Grid& g, std::vector<FixtureObstacle> obstacles) {
    LevelMapFixture f;
    f.rows = g.rows();
    f.obstacles = std::move(obstacles);
    return f;
}
