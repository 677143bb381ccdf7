#pragma once
// The bot's choice of swap: every legal swap is judged with the board's own match
// rules (board::evaluateSwap) and scored by target progress.
#include <optional>
#include <random>
#include <set>

#include "game/board/MoveEvaluation.h"
#include "game/board/rules/BoardState.h"

class LevelProgress;

using BotSwap = board::Swap;

// The best-scored swap, ties broken by `rng`; `refused` holds swaps the board sent back
// on this board. Nothing when no neighbours can be swapped at all.
std::optional<BotSwap> chooseSwap(const board::BoardState& board, const LevelProgress& level,
                                  std::mt19937& rng, const std::set<BotSwap>& refused);
