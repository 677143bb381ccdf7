/*
 * Folds single plays into a running tally per level, then renders the tallies as a fixed-width
 * table or as JSON. A tally is an ordered map, so both outputs list levels in ascending order. A
 * play can also travel as one line of text, and there the writer and the reader must agree on the
 * order of the fields.
 */
#include "BotReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

void LevelTally::add(const PlayResult& r) {
    ++plays;
    if (!r.decided) ++undecided;
    if (r.won) {
        ++wins;
        movesLeftSum += r.movesLeft;
        wonIn.push_back(r.movesUsed);
    } else {
        // Every play that is not a win lands here, undecided ones included, which matches the
        // plays - wins that targetsLeftMean divides by.
        targetsLeftSum += r.targetsLeft;
    }
    // The clamp keeps the index inside the four buckets: a win with 5 stars counts under 3, and a
    // loss goes to 0 whatever r.stars says.
    stars[r.won ? std::min(std::max(r.stars, 0), 3) : 0] += 1;
}

void printTable(const Tally& tally, std::ostream& out) {
    out << "level  plays   wins   win%    0*    1*    2*    3*  movesLeft  targetsLeft  undecided\n";
    char line[160];
    for (const auto& [level, t] : tally) {
        std::snprintf(line, sizeof line, "%5d %6d %6d %6.1f %5d %5d %5d %5d %10.2f %12.2f %10d\n", level,
                      t.plays, t.wins, t.plays ? 100.0 * t.wins / t.plays : 0.0, t.stars[0], t.stars[1],
                      t.stars[2], t.stars[3], t.movesLeftMean(), t.targetsLeftMean(), t.undecided);
        out << line;
    }
}

std::string tallyJson(const Tally& tally) {
    std::ostringstream out;
    out << "{\"levels\":[";
    bool first = true;
    for (const auto& [level, t] : tally) {
        char means[96];
        std::snprintf(means, sizeof means, "\"movesLeftMean\":%.3f,\"targetsLeftMean\":%.3f",
                      t.movesLeftMean(), t.targetsLeftMean());
        out << (first ? "" : ",") << "{\"level\":" << level << ",\"plays\":" << t.plays
            << ",\"wins\":" << t.wins << ",\"stars\":[" << t.stars[0] << ',' << t.stars[1] << ','
            << t.stars[2] << ',' << t.stars[3] << "]," << means << ",\"undecided\":" << t.undecided
            << ",\"wonIn\":[";
        // The tally is const, so a copy is sorted; the list then does not depend on the order in
        // which plays were added.
        std::vector<int> sorted = t.wonIn;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < sorted.size(); ++i)
            out << (i ? "," : "") << sorted[i];
        out << "]}";
        first = false;
    }
    out << "]}\n";
    return out.str();
}

std::string encodeResult(const PlayResult& r) {
    std::ostringstream out;
    // The board last, its rows' newlines as '/' (no token holds one), so the line stays one line.
    std::string board = r.board;
    std::replace(board.begin(), board.end(), '\n', '/');
    out << r.level << ' ' << r.seed << ' ' << r.decided << ' ' << r.won << ' ' << r.stars << ' ' << r.score
        << ' ' << r.movesUsed << ' ' << r.movesLeft << ' ' << r.targetsLeft << " |" << board << '\n';
    return out.str();
}

// On false, r may already hold some of the fields. `problem` is not part of the line and keeps its
// value.
bool decodeResult(const std::string& line, PlayResult& r) {
    std::istringstream in(line);
    if (!(in >> r.level >> r.seed >> r.decided >> r.won >> r.stars >> r.score >> r.movesUsed >> r.movesLeft >>
          r.targetsLeft))
        return false;
    // The search starts after the last number. If the line ends right there, tellg gives -1, which
    // as size_t is npos, so nothing is found and the line is rejected.
    size_t bar = line.find('|', size_t(in.tellg()));
    if (bar == std::string::npos) return false;
    r.board = line.substr(bar + 1);
    std::replace(r.board.begin(), r.board.end(), '/', '\n');
    return true;
}
