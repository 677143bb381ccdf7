#pragma once
// Level targets: key ("e<id>" for pieces, "o<id>" for obstacles) -> count.
#include <map>
#include <string>

using LevelTargets = std::map<std::string, int>;

// Parses "e1-20 o3-5": tokens split by spaces, key "-" count; later keys replace
// earlier ones. A token without "-", or whose id or count is no int (or a count below
// zero), is left out with a log line.
LevelTargets parseLevelTargets(const std::string& text);

// Reads a target or collected key as its letter and id ("%c%d"); false when it does not.
bool readTargetKey(const std::string& key, char& letter, int& id);

// The map file of a level ("map/map_%d.tmx"), or the one file a tool or a test puts in
// every level's place: the board and the player data's target reading go by the same.
std::string levelMapFile(int level);
// An empty path brings the levels' own maps back.
void setLevelMapFileOverride(const std::string& path);

// The picture of a target's piece ("element/e_<id>_0.png") or obstacle ("obstruction/ob_<id>.png");
// empty for a key that is neither.
std::string targetPicture(const std::string& key);
