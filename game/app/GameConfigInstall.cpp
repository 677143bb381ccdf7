// Compiled into every program that links the game (an interface source of berrytrek_game, so
// each program has its own copy and the linker cannot leave it out): the game's identity is the
// engine's before main runs, whatever the program (the mains, the simulator and the bot, the
// level checker, the tests, the benchmarks), so no entry point can start without it.
#include "game/app/GameConfig.h"

namespace {
[[maybe_unused]] const bool kInstalled = (engine::setAppConfig(berrytrekConfig()), true);
}  // namespace
