/*
 * Parses target lists into a map of normalised keys, and derives the file names of level maps and
 * target pictures. readTargetKey is the common reader of keys, used by both the list parser and
 * the picture lookup. The map file override is state shared by the whole process and stays until
 * it is set to empty.
 */
#include "game/data/LevelTargets.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"

namespace {
std::string& mapFileOverride() {
    static std::string path;
    return path;
}
}  // namespace

std::string levelMapFile(int level) {
    if (!mapFileOverride().empty()) return mapFileOverride();
    char name[64];
    std::snprintf(name, sizeof name, "map/map_%d.tmx", level);
    return name;
}

void setLevelMapFileOverride(const std::string& path) {
    mapFileOverride() = path;
}

namespace {
// The decimal number at the start of `text` (as %d reads it, text after it ignored);
// false when there is none or it does not fit an int.
bool leadingInt(const char* text, int& out) {
    char* end = nullptr;
    // strtol does not clear errno on success, so an old ERANGE would make a good number fail.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

LevelTargets parseLevelTargets(const std::string& text) {
    LevelTargets targets;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        // The first dash splits the token, so "e-1-20" has the key "e" without an id and is left
        // out.
        size_t dash = token.find('-');
        char letter = 0;
        int id = 0, count = 0;
        if (dash == std::string::npos || !readTargetKey(token.substr(0, dash), letter, id) ||
            !leadingInt(token.c_str() + dash + 1, count) || count < 0) {
            engine::log("level target \"%s\" is not a key, a \"-\" and a count; left out", token.c_str());
            continue;
        }
        char normalised[32];
        // Rebuilt from the parsed id, so "e01-20" and "e1-20" share the key "e1" and the later one
        // counts.
        std::snprintf(normalised, sizeof normalised, "%c%d", letter, id);
        targets[normalised] = count;
    }
    return targets;
}

bool readTargetKey(const std::string& key, char& letter, int& id) {
    if (key.empty()) return false;
    // Set even when the id then fails, and not limited to known letters; callers must check the
    // result and the letter.
    letter = key[0];
    return leadingInt(key.c_str() + 1, id);
}

std::string targetPicture(const std::string& key) {
    char letter = 0;
    int id = 0;
    if (!readTargetKey(key, letter, id)) return "";
    char name[64];
    if (letter == 'e')
        std::snprintf(name, sizeof name, "element/e_%d_0.png", id);
    else if (letter == 'o')
        std::snprintf(name, sizeof name, "obstruction/ob_%d.png", id);
    else
        return "";
    return name;
}
