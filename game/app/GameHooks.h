#pragma once
// The game's folders include only those below them. Where a lower one opens what lives
// above it (the item flows' dialogs and the running level, the dialogs that follow a level,
// the world map's level start dialog), it goes through a hook; this sets them all. The
// launch calls it, and so do the simulator and the test set-up.
namespace game_hooks {
void install();
}  // namespace game_hooks
