#pragma once
// The bot's golden plays: each play's result and end board as one JSON line, sorted by level
// and seed, recorded from one build of the game so that a later build can be checked against
// it field by field (a refactoring of the rules must leave every play as it was).
#include <string>
#include <vector>

#include "BotPlay.h"

struct GoldenPlay {
    int level = 0;
    long seed = 0;
    bool won = false;
    int stars = 0;
    int score = 0;
    int movesUsed = 0;
    std::vector<std::string> board;  // `boardText`'s rows, top first
};

struct GoldenDifference {
    std::string field, expected, got;
};

GoldenPlay goldenOf(const PlayResult& r);
// {"level","seed","won","stars","score","movesUsed","board":[rows, top first]}
std::string goldenLine(const GoldenPlay& p);
// Sorted by level and seed; a PATH ending in ".gz" is written gzipped (no name, no time: the
// same plays give the same bytes).
bool writeGolden(const std::string& path, std::vector<GoldenPlay> plays);
// Reads plain or gzipped lines; false with `error` ("PATH: line N: ...") on a line that is not a play.
bool readGolden(const std::string& path, std::vector<GoldenPlay>& plays, std::string& error);
// Every field of `got` that is not as `expected`; the board row by row ("board row 10": row 0 at the bottom).
std::vector<GoldenDifference> goldenDifferences(const GoldenPlay& expected, const GoldenPlay& got);
