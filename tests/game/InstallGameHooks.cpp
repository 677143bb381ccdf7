// Every game test runs with the hooks the launch installs, as the game does: the lower
// folders' dialogs and the running level come through them.
#include "game/app/GameHooks.h"

namespace {
const bool installed = (game_hooks::install(), true);
}  // namespace
