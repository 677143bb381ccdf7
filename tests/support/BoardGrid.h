#pragma once
// A board picture to edit cell by cell, for the board tests on the scene and on the rules alone.
#include <string>
#include <vector>

#include "LevelMapFixture.h"

// Row 0 at the bottom, as on the board.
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

// A level map of the grid with the given obstacles (20 moves; the targets, "e1-10" when none are given).
LevelMapFixture mapOf(const Grid& g, std::vector<FixtureObstacle> obstacles = {}, std::string targets = "");
