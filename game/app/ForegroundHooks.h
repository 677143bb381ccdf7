#pragma once
// What coming back to the foreground asks of the scenes on stage: the world
// map catches up on energy, a running level accepts board touches again. Each
// scene sets its hook when it initialises and clears it when it leaves.
#include <functional>

namespace foreground_hooks {

void setWorldMapHook(std::function<void()> recomputeEnergy);
void setLevelSceneHook(std::function<void()> acceptBoardTouches);
// Runs the hooks that are set.
void run();

}  // namespace foreground_hooks
