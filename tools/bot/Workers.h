#pragma once
// Plays a list of (level, seed) on worker processes: the game is one per process
// (its director and managers are process-wide), so each worker is a fork.
#include <functional>
#include <utility>
#include <vector>

#include "BotPlay.h"

using PlayJob = std::pair<int, long>;

// Calls `done` in the parent for every finished play, in the order they finish.
// False when a worker died before its plays were done.
bool runPlays(const BotOptions& options, const std::vector<PlayJob>& jobs, int workers,
              const std::function<void(const PlayResult&)>& done);
