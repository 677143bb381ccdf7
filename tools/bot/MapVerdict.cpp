/*
 * Collects the rule problems of a map and renders a finished verdict, either as text for reading
 * or as a JSON object. Both renderings take the same tally and change nothing in it. They differ
 * in the win rate: 3 wins in 4 plays show as 75.0 % in the text and as 0.75 in the JSON.
 */
#include "MapVerdict.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

#include "BoardFacts.h"
#include "LevelProblems.h"

std::vector<std::string> mapProblems(const std::string& map, int level) {
    BuiltBoard built = buildBoard(map);
    std::vector<std::string> problems;
    // The facts and the rule checks need a built board, so a map that fails to build reports that
    // single problem and no others.
    if (!built.board) {
        problems.push_back("the game cannot build the board: " + built.error());
    } else {
        BoardFacts facts = gatherFacts(*built.board, level);
        problems = levelProblems(*built.board, facts);
    }
    return problems;
}

namespace {
// A percentage, or 0 when there were no plays. The 100.0 comes first to make the division floating
// point: 1 of 8 gives 12.5, where integers would give 0.
double share(int part, int whole) {
    return whole ? 100.0 * part / whole : 0.0;
}
}  // namespace

void printVerdict(const MapVerdict& v, std::ostream& out) {
    const LevelTally& t = v.tally;
    // Holds just the lines made of numbers. The map name and the problems can be of any length, so
    // they go straight to the stream.
    char line[200];
    out << "map: " << v.map << " (played as level " << v.level << ")\n";
    // The last seed is inclusive and assumes consecutive seeds: 20 plays from seed 1 read as 1 to
    // 20.
    std::snprintf(line, sizeof line, "plays: %d (seeds %ld to %ld)\n", t.plays, v.firstSeed,
                  v.firstSeed + t.plays - 1);
    out << line;
    std::snprintf(line, sizeof line, "wins: %.1f %% (%d)\n", share(t.wins, t.plays), t.wins);
    out << line;
    std::snprintf(line, sizeof line,
                  "stars: 0: %.1f %%  1: %.1f %%  2: %.1f %%  3: %.1f %% (a loss has none)\n",
                  share(t.stars[0], t.plays), share(t.stars[1], t.plays), share(t.stars[2], t.plays),
                  share(t.stars[3], t.plays));
    out << line;
    std::snprintf(line, sizeof line, "moves left on a win: %.2f\ntargets left on a loss: %.2f\n",
                  t.movesLeftMean(), t.targetsLeftMean());
    out << line;
    out << "plays that did not end: " << t.undecided << "\n";
    if (v.problems.empty())
        out << "problems: none\n";
    else
        out << "problems:\n";
    for (const std::string& p : v.problems)
        out << "  - " << p << "\n";
}

std::string verdictJson(const MapVerdict& v) {
    const LevelTally& t = v.tally;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    // Passes the length explicitly and leaves the escaping of quotes and control characters to the
    // writer.
    auto text = [&w](const std::string& s) {
        w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
    };
    w.StartObject();
    w.Key("map");
    text(v.map);
    w.Key("level");
    w.Int(v.level);
    w.Key("plays");
    w.Int(t.plays);
    w.Key("wins");
    w.Int(t.wins);
    w.Key("winRate");
    w.Double(t.plays ? double(t.wins) / t.plays : 0.0);
    w.Key("stars");
    w.StartArray();
    // Bucket 0 includes the losses, as LevelTally::add puts them there.
    for (int s : t.stars)
        w.Int(s);
    w.EndArray();
    w.Key("movesLeftMean");
    w.Double(t.movesLeftMean());
    w.Key("targetsLeftMean");
    w.Double(t.targetsLeftMean());
    w.Key("undecided");
    w.Int(t.undecided);
    w.Key("problems");
    w.StartArray();
    for (const std::string& p : v.problems)
        text(p);
    w.EndArray();
    w.EndObject();
    // The pointer belongs to the local buffer; the returned std::string takes a copy before the
    // buffer goes away.
    return buffer.GetString();
}
