#pragma once
// Plays of levels on the board's rules alone: no scene, no frames, no easing. The level's
// bookkeeping is the game's own (LevelProgress); every step the bot takes is written as the
// simulator command that takes it in the game, so a play still replays there.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BotPlay.h"
#include "game/board/rules/BoardRules.h"
#include "game/data/LevelTargets.h"

// A level as the rules start it: its board, its moves and its targets.
struct LevelModel {
    board::BoardRules board;
    int moves = 0;
    LevelTargets targets;
};

class ModelPlayer {
public:
    explicit ModelPlayer(const BotOptions& options) : _options(options) {}
    PlayResult play(int level, long seed, std::vector<std::string>* trace = nullptr);

private:
    // The level's start, read once; null (with `problem`) when its map cannot be read.
    const LevelModel* model(int level, std::string& problem);

    BotOptions _options;
    std::map<int, std::unique_ptr<LevelModel>> _models;
};
