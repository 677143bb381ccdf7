#pragma once
// What coming back to the foreground asks of the world map: to catch up on
// the energy regenerated while the app was away. The world map sets the hook
// when it initialises and clears it when it leaves.
#include <functional>

namespace foreground_hooks {

void setWorldMapHook(std::function<void()> recomputeEnergy);
// Runs the hook when it is set.
void runWorldMapHook();

}  // namespace foreground_hooks
