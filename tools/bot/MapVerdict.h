#pragma once
// The verdict on one map that is not one of the levels (berrytrek-bot --map): how the bot's
// plays went and the rule problems the level check finds, as text and as one line of JSON.
#include <ostream>
#include <string>
#include <vector>

#include "BotReport.h"

struct MapVerdict {
    std::string map;
    int level = 0;
    long firstSeed = 1;
    LevelTally tally;
    std::vector<std::string> problems;
};

// The board's rule problems for the map (LevelProblems.h); the game must be running headless.
std::vector<std::string> mapProblems(const std::string& map, int level);

void printVerdict(const MapVerdict& v, std::ostream& out);
// {"map","level","plays","wins","winRate","stars":[s0..s3],"movesLeftMean","targetsLeftMean",
//  "undecided","problems":[...]}, without a line break.
std::string verdictJson(const MapVerdict& v);
