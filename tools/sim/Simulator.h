#pragma once
// Runs simulator commands against the real game, headless.
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "SimScript.h"
#include "engine/testing/Harness.h"

class AppDelegate;
class MapLayer;

class Simulator {
public:
    struct Options {
        std::string assets;
        std::string profileDir;
        long seed = 1;
        std::string now = "2024-01-05 10:00:00";
        // Off: frames skip the scene walk (bulk play); the game plays the same.
        bool render = true;
    };
    Simulator(const Options& options, std::ostream& out);
    ~Simulator();

    // A fresh start in this process, as a new simulator would make (Harness::restart).
    void restart();
    // The end of the input: a game begun with `start` closes as the desktop's window
    // does (the app's terminate hook, which saves the player data).
    void quit();

    // Runs one command; returns an error message, or nothing when it went well.
    std::optional<std::string> run(const SimCommand& command);
    // The frames since the last `stats` command (what that command prints).
    engine::FrameTimer& frameStats() { return _harness->frameStats(); }

private:
    std::optional<std::string> startGame();
    std::optional<std::string> startLevel(int level, const std::string& mapFile);
    std::optional<std::string> swap(int r1, int c1, int r2, int c2);
    std::optional<std::string> tapCell(int row, int col);
    std::optional<std::string> press(const std::string& path);
    void settle();
    void dump();
    void stats();
    MapLayer* board() const;
    engine::Vec2 cellOnScreen(int row, int col) const;

    std::unique_ptr<engine::Harness> _harness;
    std::unique_ptr<AppDelegate> _app;
    std::ostream& _out;
    size_t _hostCallsSeen = 0;
};
