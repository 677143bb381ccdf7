/*
 * Runs a level on a fixture map and plays it with harness touches, aimed by turning cell centres
 * from the map node's space into world space.
 */
#include "BoardStage.h"

#include "engine/Director.h"
#include "engine/base/Random.h"

using namespace engine;

// Seed and map override are set before the scene is created, so its set-up can already use them.
BoardStage::BoardStage(const LevelMapFixture& map, long seed, int level) {
    ProcessRandom::lockSeed(seed);
    MapLayer::setMapFileOverride(map.writeTo(h.writablePath() + "board.tmx"));
    Director::getInstance()->runWithScene(GameScene::createScene(level));
    h.frame();
    scene = GameScene::getRunningGameScene();
    board = scene ? scene->mapLayer : nullptr;
}

// Both settings are static and would otherwise outlast this stage.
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
    for (int i = 0; i < 60 * 60 && !board->canTouchMap(); ++i)
        h.frame();
}
