#pragma once
// `berrytrek --map FILE --watch` (or `--level N --watch`): the level designer's loop. The map
// and its tilesets are watched; a save reloads the running level in the same window, with the
// same role and seed, and says so in a corner; a map that cannot be read shows the loader's
// error there and the last good board stays. After every good load the level bot's verdict on
// the map runs in the background and its summary joins the corner.
#include <memory>
#include <string>

#include "game/main/desktop_bot_verdict.h"

namespace engine {
class CommandLine;
class FileWatcher;
}  // namespace engine

class MapWatch {
public:
    struct Options {
        std::string map;  // the TMX file being edited
        int level = 0;    // the level it is played as
        std::string botProgram, botAssets;
        int plays = 1000;
    };
    explicit MapWatch(Options options);
    ~MapWatch();

    // Keeps the seed (the one given, or one taken now) for every reload, so a reloaded board
    // draws the pieces the last one did. Call before the first level scene is made.
    static void keepSeed();
    // Watches the files and starts the first verdict; the level scene comes with the launch.
    void start();

private:
    void tick();
    void reload();
    void watchFiles();
    void startVerdict();

    Options _options;
    std::unique_ptr<engine::FileWatcher> _watcher;
    BotVerdictRun _bot;
    double _savedAt = -1;  // game time of the last save seen, until it is loaded
    std::string _verdict;  // the verdict note's text
};

// Adds "--watch" and "--watch-plays N" (`plays` keeps its value without it).
void addMapWatchOptions(engine::CommandLine& line, bool& watch, int& plays);
