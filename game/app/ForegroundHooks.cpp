/*
 * Keeps one replaceable hook per scene in function-local statics, built on first use. Setting an
 * empty function clears a hook.
 */
#include "game/app/ForegroundHooks.h"

namespace foreground_hooks {

namespace {
std::function<void()>& worldMap() {
    static std::function<void()> hook;
    return hook;
}
std::function<void()>& levelScene() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void setWorldMapHook(std::function<void()> recomputeEnergy) {
    worldMap() = std::move(recomputeEnergy);
}
void setLevelSceneHook(std::function<void()> acceptBoardTouches) {
    levelScene() = std::move(acceptBoardTouches);
}

void run() {
    // Calling an empty std::function throws, so each hook is tested first.
    if (worldMap()) worldMap()();
    if (levelScene()) levelScene()();
}

}  // namespace foreground_hooks
