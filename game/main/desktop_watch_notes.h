#pragma once
// The notes of the designer's loop (`berrytrek --watch`), in the window's corners above
// everything: "map reloaded" and a map's error at the top, the bot's verdict at the bottom.
#include <string>

namespace engine {
class Scene;
}

namespace watch_notes {

enum class Kind { RELOADED, ERROR, VERDICT };

// Puts the note of that kind on `scene` in its corner, in place of the one there; when
// `seconds` is above 0 it goes after that time. An error takes the place of "map reloaded".
void show(engine::Scene* scene, Kind kind, const std::string& text, float seconds = 0);
// The text of the note of that kind on `scene`; empty when there is none.
std::string shown(const engine::Scene* scene, Kind kind);

}  // namespace watch_notes
