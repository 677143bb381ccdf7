#pragma once
// The bot's tally per level and its outputs: the table, the JSON and the chart.
#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "BotPlay.h"

struct LevelTally {
    int plays = 0;
    int wins = 0;
    int undecided = 0;
    std::array<int, 4> stars{};
    long movesLeftSum = 0;
    long targetsLeftSum = 0;
    std::vector<int> wonIn;  // the moves each win took
    void add(const PlayResult& r);
    double movesLeftMean() const { return wins ? double(movesLeftSum) / wins : 0; }
    double targetsLeftMean() const { return plays - wins ? double(targetsLeftSum) / (plays - wins) : 0; }
};
using Tally = std::map<int, LevelTally>;

void printTable(const Tally& tally, std::ostream& out);
// {"levels":[{"level","plays","wins","stars":[s0..s3],"movesLeftMean","targetsLeftMean"}...]}
std::string tallyJson(const Tally& tally);
// One play as a line between worker and parent, and back.
std::string encodeResult(const PlayResult& r);
bool decodeResult(const std::string& line, PlayResult& r);
