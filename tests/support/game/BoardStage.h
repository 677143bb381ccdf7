#pragma once
// A level scene with a fixture board, run headless, for board tests.
#include <string>

#include "BoardGrid.h"
#include "LevelMapFixture.h"
#include "engine/testing/Harness.h"
#include "game/board/BoardText.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"

struct BoardStage {
    engine::Harness h;
    GameScene* scene = nullptr;
    MapLayer* board = nullptr;

    explicit BoardStage(const LevelMapFixture& map, long seed = 1, int level = 7);
    ~BoardStage();

    EliminateElement* at(int row, int col) const { return board->elementAt(row, col); }
    // The rules' piece and top obstacle of a cell: what the nodes show.
    board::Piece* piece(int row, int col) const { return board->rules.state.pieceAt(row, col); }
    board::Obstacle* topObstacle(int row, int col) const { return board->rules.state.top(row, col); }
    std::string token(int row, int col) const { return pieceToken(*board, row, col); }
    // A player's drag between two cell centres.
    void swap(int r1, int c1, int r2, int c2);
    void tap(int row, int col);
    // Runs until the board takes touches again (at most 60 s).
    void settle();
    std::string text() const { return boardText(*board); }
};
