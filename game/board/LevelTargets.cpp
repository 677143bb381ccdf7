/*
 * Reads a level's target text, such as "e3-20 o5-4", into counts by key, and finds the picture for
 * a key; both parse the key with readTargetKey.
 */
#include "game/board/LevelTargets.h"

#include <cstdio>
#include <sstream>

LevelTargets parseLevelTargets(const std::string& text) {
    LevelTargets targets;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        size_t dash = token.find('-');
        if (dash == std::string::npos) continue;
        char letter = 0;
        int id = 0;
        std::string key = token.substr(0, dash);
        if (!readTargetKey(key, letter, id)) continue;
        char normalised[32];
        // Rebuilding the key gives a target one spelling: "e03-5" is stored under "e3" with 5, and
        // a later token for the same key replaces the count.
        std::snprintf(normalised, sizeof normalised, "%c%d", letter, id);
        targets[normalised] = std::atoi(token.c_str() + dash + 1);
    }
    return targets;
}

bool readTargetKey(const std::string& key, char& letter, int& id) {
    return std::sscanf(key.c_str(), "%c%d", &letter, &id) == 2;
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
