#pragma once
// Who the game is to the engine: its name, design area, data folder, log prefix, Android
// activity. Installed as the program starts (game/app/GameConfigInstall.cpp), so every way in
// (the desktop and web mains, the simulator and the bot, the level checker, the tests) has it
// before it logs a line, opens a window or reads the profile.
#include "engine/base/AppConfig.h"

const engine::AppConfig& berrytrekConfig();
