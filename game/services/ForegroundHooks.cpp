/*
 * Keeps one replaceable callback in a function-local static; storing an empty function clears it,
 * and running then does nothing.
 */
#include "game/services/ForegroundHooks.h"

namespace foreground_hooks {

namespace {
std::function<void()>& worldMap() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void setWorldMapHook(std::function<void()> recomputeEnergy) {
    worldMap() = std::move(recomputeEnergy);
}

void runWorldMapHook() {
    if (worldMap()) worldMap()();
}

}  // namespace foreground_hooks
