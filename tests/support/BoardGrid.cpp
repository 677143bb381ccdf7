#include "BoardGrid.h"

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
    for (int r = 10; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < 11; ++c)
            line += (c ? " " : "") + cell[r][c];
        out.push_back(line);
    }
    return out;
}

LevelMapFixture mapOf(const Grid& g, std::vector<FixtureObstacle> obstacles, std::string targets) {
    LevelMapFixture f;
    f.rows = g.rows();
    f.obstacles = std::move(obstacles);
    if (!targets.empty()) f.targets = std::move(targets);
    return f;
}
