#pragma once
// Plays of levels on the board's rules alone: no scene, no frames, no easing. The level's
// bookkeeping is the game's own (LevelProgress); every step the bot takes is written as the
// simulator command that takes it in the game, so a play still replays there.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BotPlay.h"
#include "game/board/rules/BoardRules.h"
#include "game/data/LevelTargets.h"

// A level as the game starts it: its board's rules, its moves and its targets, and how many
// numbers the game draws from the random source the board shares before the first move.
struct LevelModel {
    board::BoardRules board;
    int moves = 0;
    LevelTargets targets;
    long drawsBeforePlay = 0;
};

class ModelPlayer {
public:
    // The level started once in the game; the problem when it did not start.
    using LevelStart = std::function<std::unique_ptr<LevelModel>(int level, std::string& problem)>;
    ModelPlayer(const BotOptions& options, LevelStart levelStart)
        : _options(options), _levelStart(std::move(levelStart)) {}
    PlayResult play(int level, long seed, std::vector<std::string>* trace = nullptr);

private:
    // The level's start, taken once; null (with `problem`) when it cannot start.
    const LevelModel* model(int level, std::string& problem);

    BotOptions _options;
    LevelStart _levelStart;
    std::map<int, std::unique_ptr<LevelModel>> _models;
};
