#pragma once
// Plays of levels by the bot: the real game in the simulator, swaps only, until the
// level is decided and its result is on screen. Every command it runs is a simulator
// command, so a play can be written out as a script that replays it.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class Simulator;
class ModelPlayer;
struct LevelModel;
struct SimCommand;

struct PlayResult {
    int level = 0;
    long seed = 0;
    // The level reached its result dialog (a win, or a loss after the extra-moves offer).
    bool decided = false;
    bool won = false;
    int stars = 0;
    int score = 0;
    int movesUsed = 0;  // the player's swaps
    int movesLeft = 0;
    int targetsLeft = 0;
    // The board when the result is up (`boardText`: rows top first, each ending in a newline).
    std::string board;
    std::string problem;  // why a play was not decided
};

struct BotOptions {
    std::string assets;
    // Draw every frame; results do not depend on it, so bulk plays skip the scene walk.
    bool render = false;
    // When above 0, every level may take up to this many moves instead of its own (balancing: the
    // bot's play does not depend on the moves left, so one run tells how many moves each win needs;
    // stars then mean nothing).
    int moves = 0;
    // When set, every play is on this map (a file; the level number then only names the play).
    std::string mapFile;
    // Play through the game in the simulator (its scene, frames and animations) instead of on
    // the board's rules alone; both give the same plays.
    bool throughGame = false;
};

// One game per process (the engine's director and the game's managers are process-wide).
class BotPlayer {
public:
    explicit BotPlayer(const BotOptions& options);
    ~BotPlayer();
    // Plays `level` with `seed` from a fresh start; appends the simulator commands to `trace` when given.
    PlayResult play(int level, long seed, std::vector<std::string>* trace = nullptr);

private:
    PlayResult playThroughGame(int level, long seed, std::vector<std::string>* trace);
    // A fresh start of the level in the game, up to its first move.
    bool begin(int level, long seed, PlayResult& r);
    // The level as the game starts it, for plays on its rules: the board's rules as loaded,
    // the moves and targets, and how many numbers the game draws from its random source,
    // once seeded, before the first move (the board's draws follow them).
    std::unique_ptr<LevelModel> levelStart(int level, std::string& problem);
    bool run(const std::string& line, PlayResult& r);
    bool run(const SimCommand& c, const std::string& line, PlayResult& r);
    // "level N", or "map PATH N" with the options' map.
    bool startLevel(int level, PlayResult& r);

    BotOptions _options;
    std::ostringstream _discard;  // the simulator's dumps; the bot reads the game directly
    std::unique_ptr<Simulator> _sim;
    std::unique_ptr<ModelPlayer> _model;
    std::vector<std::string>* _trace = nullptr;
    int _commands = 0;
};

// {"level","seed","won","stars","score","movesUsed"} on one line.
std::string resultJson(const PlayResult& r);
