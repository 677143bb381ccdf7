#pragma once
#include <string>

// Plays a sound key through the level scene's throttled effects (nothing without a level scene).
void boardSound(const std::string& key);
