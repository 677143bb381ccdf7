#pragma once
// What the win and loss dialogs share: their exits (the world map through one
// fade, a replay on the next frame) and the lock that lets only one exit run.
#include <initializer_list>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/world/WorldMapEntry.h"

namespace result_exits {

// Seconds of the fade to the world map.
inline constexpr float kFadeSeconds = 1.0f;

// The world map after a level, through a 1 s fade.
void leaveToWorldMap(const WorldMapEntry& entry);
// The level anew, on the next frame, so the dialog that asked is never touched after it is freed.
void replayNextFrame(int level);
// Dims the buttons and makes them untouchable (missing ones are skipped).
void dim(std::initializer_list<engine::ui::Widget*> buttons);
void brighten(std::initializer_list<engine::ui::Widget*> buttons);
// The running level scene's targets include "e50".
bool levelHasE50Target();

}  // namespace result_exits
