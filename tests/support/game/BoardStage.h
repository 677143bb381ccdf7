#pragma once
// A level scene with a fixture board, run headless, for board tests.
#include <string>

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

// A board picture to edit cell by cell (row 0 at the bottom, as on the board).
struct Grid {
    std::string cell[11][11];
    // Every cell the same token.
    static Grid filled(const std::string& token);
    // Colours 1..5 laid out so that no line exists, plus one spare move of 6s
    // at the top right (swap (8, 9) with (9, 9)).
    static Grid noLines();
    Grid& set(int row, int col, const std::string& token) {
        cell[row][col] = token;
        return *this;
    }
    // The same token from column c0 to c1 of a row.
    Grid& run(int row, int c0, int c1, const std::string& token) {
        for (int c = c0; c <= c1; ++c)
            set(row, c, token);
        return *this;
    }
    // Rows top first, as LevelMapFixture takes them.
    std::vector<std::string> rows() const;
};

// A level map of the grid with the given obstacles (20 moves, target "e1-10").
LevelMapFixture mapOf(const Grid& g, std::vector<FixtureObstacle> obstacles = {});
