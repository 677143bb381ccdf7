#pragma once
// What the host calls back into the game (the host activity's native
// methods), the same for every host: the JNI exports, the desktop host.
#include <functional>

namespace engine::host_natives {

// The game's handler of the host's back key (none: the key does nothing).
void setKeyBackHandler(std::function<void()> handler);
void keyBack();
// The player confirmed leaving: ends the director, which closes the game.
void exit();

}  // namespace engine::host_natives
