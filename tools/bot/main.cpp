// berrytrek-bot [--assets DIR] [--plays N] [--seed S] [--jobs J] [--moves M] [--json OUT] [--chart OUT.png]
//               LEVEL... | all
// berrytrek-bot [--assets DIR] --trace SCRIPT --level N --seed S
// berrytrek-bot [--assets DIR] [--plays N] [--seed S] [--jobs J] [--level N] --map FILE
// berrytrek-bot [--assets DIR] [--plays N] [--seed S] [--jobs J] --golden OUT LEVEL... | all
// berrytrek-bot [--assets DIR] [--plays N] [--seed S] [--jobs J] --check-golden FILE [LEVEL... | all]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "BotPlay.h"
#include "BotReport.h"
#include "Golden.h"
#include "MapVerdict.h"
#include "Workers.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/CommandLine.h"
#include "game/data/TTDataManager.h"

#ifndef BERRYTREK_PACKED_ASSETS
// These three are fallbacks: a build that defines the macros itself keeps its own values.
#define BERRYTREK_PACKED_ASSETS ""
#endif
#ifndef BERRYTREK_BOT_CHART
#define BERRYTREK_BOT_CHART ""
#endif
#ifndef BERRYTREK_PYTHON
#define BERRYTREK_PYTHON "python3"
#endif

namespace {
// The level a map is played as unless --level says (the desktop's --map does the same).
constexpr int kMapLevel = 7;

// After the options are read: what is wrong, and where the usage is.
int fail(const std::string& message) {
    std::cerr << "berrytrek-bot: " << message << " (berrytrek-bot --help shows the usage)\n";
    return 2;
}
// Accepts a string only when strtol used all of it: "12" passes, "12x" fails, though out has been
// set to 12 by then. Null and empty strings fail before out is touched.
bool toLong(const char* s, long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    out = std::strtol(s, &end, 10);
    return *end == '\0';
}

// Returns 0 for a decided play, won or lost, 1 for an undecided one and 2 when the script cannot
// be opened. The script is written for an undecided play too; since commands are recorded before
// they run, it then ends with the one that failed, if any did.
int trace(const BotOptions& options, const std::string& path, int level, long seed) {
    std::vector<std::string> commands;
    PlayResult r = BotPlayer(options).play(level, seed, &commands);
    std::ofstream out(path);
    if (!out) return fail("cannot write " + path);
    out << "# berrytrek-bot: level " << level << ", seed " << seed << "\n";
    for (const auto& c : commands)
        out << c << "\n";
    std::cout << resultJson(r) << std::endl;
    if (!r.decided) {
        std::cerr << "berrytrek-bot: level " << level << " seed " << seed << ": " << r.problem << "\n";
        return 1;
    }
    return 0;
}

// The plays of `work` on `jobs` workers, with a progress line and the speed on standard error;
// each play also goes to `results` when given.
Tally playAll(const BotOptions& options, const std::vector<PlayJob>& work, long jobs, bool& clean,
              std::vector<PlayResult>* results = nullptr) {
    // A thousand plays would bury the progress line under the game's log.
    engine::LogSink previous = engine::setLogSink([](const std::string&) {});
    Tally tally;
    size_t done = 0;
    auto start = std::chrono::steady_clock::now();
    clean = runPlays(options, work, int(jobs), [&](const PlayResult& r) {
        tally[r.level].add(r);
        if (results) results->push_back(r);
        if (++done % std::max<size_t>(50, work.size() / 100) == 0 || done == work.size())
            std::cerr << "\rberrytrek-bot: " << done << "/" << work.size() << " plays" << std::flush;
    });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "\nberrytrek-bot: %zu plays in %.1f s: %.1f plays/s on %ld job(s)\n", done, seconds,
                 seconds > 0 ? done / seconds : 0.0, jobs);
    if (!clean) std::cerr << "berrytrek-bot: a worker stopped early; the table is short\n";
    engine::setLogSink(previous);
    return tally;
}

// --map: the verdict on one map, as text and then as one line of JSON.
int verdict(BotOptions options, const std::string& map, int level, long plays, long seed, long jobs) {
    MapVerdict v;
    {
        // The game runs while the board is asked; the plays then run on their own players.
        BotPlayer probe(options);
        options.mapFile = engine::FileUtils::getInstance()->resolveUserPath(map);
        if (options.mapFile.empty()) return fail("no map \"" + map + "\" from the current directory");
        v.problems = mapProblems(options.mapFile, level);
    }
    v.map = options.mapFile;
    v.level = level;
    v.firstSeed = seed;
    std::vector<PlayJob> work;
    for (long p = 0; p < plays; ++p)
        work.emplace_back(level, seed + p);
    bool clean = true;
    Tally tally = playAll(options, work, jobs, clean);
    v.tally = tally[level];
    printVerdict(v, std::cout);
    std::cout << verdictJson(v) << std::endl;
    return clean && v.tally.undecided == 0 ? 0 : 1;
}

// --golden: every play's result and end board, sorted; nothing is written when a play did not end.
int recordGolden(const BotOptions& options, const std::vector<PlayJob>& work, long jobs,
                 const std::string& out) {
    bool clean = true;
    std::vector<PlayResult> results;
    Tally tally = playAll(options, work, jobs, clean, &results);
    printTable(tally, std::cout);
    std::vector<GoldenPlay> plays;
    for (const PlayResult& r : results) {
        if (!r.decided) clean = false;
        plays.push_back(goldenOf(r));
    }
    if (!clean || plays.size() != work.size()) {
        std::cerr << "berrytrek-bot: a play did not end; " << out << " is not written\n";
        return 1;
    }
    if (!writeGolden(out, plays)) return fail("cannot write " + out);
    std::cerr << "berrytrek-bot: " << plays.size() << " plays in " << out << "\n";
    return 0;
}

// --check-golden: plays again those of `file` on the levels and seeds asked, and prints every
// field that differs, one line each.
int checkGolden(const BotOptions& options, const std::string& file, const std::vector<int>& levels,
                long plays, long seed, long jobs) {
    std::vector<GoldenPlay> expected;
    std::string error;
    if (!readGolden(file, expected, error)) return fail(error);
    std::erase_if(expected, [&](const GoldenPlay& p) {
        bool level = levels.empty() || std::find(levels.begin(), levels.end(), p.level) != levels.end();
        return !level || (plays > 0 && (p.seed < seed || p.seed >= seed + plays));
    });
    if (expected.empty()) return fail(file + " holds no play of the levels and seeds asked");
    std::vector<PlayJob> work;
    for (const GoldenPlay& p : expected)
        work.emplace_back(p.level, p.seed);
    bool clean = true;
    std::vector<PlayResult> results;
    playAll(options, work, jobs, clean, &results);
    std::map<PlayJob, const PlayResult*> got;
    for (const PlayResult& r : results)
        got[{r.level, r.seed}] = &r;
    size_t differ = 0;
    for (const GoldenPlay& e : expected) {
        std::string play = "level " + std::to_string(e.level) + " seed " + std::to_string(e.seed) + ": ";
        auto found = got.find({e.level, e.seed});
        std::vector<GoldenDifference> differences;
        if (found == got.end())
            differences.push_back({"result", "a play", "none (its worker stopped)"});
        else if (!found->second->decided)
            differences.push_back({"result", "a result", "none: " + found->second->problem});
        else
            differences = goldenDifferences(e, goldenOf(*found->second));
        for (const GoldenDifference& d : differences)
            std::cout << play << d.field << ": expected " << d.expected << ", got " << d.got << "\n";
        differ += !differences.empty();
    }
    std::cout << "golden: " << expected.size() << " plays checked against " << file << ", " << differ
              << " differ" << std::endl;
    return clean && differ == 0 ? 0 : 1;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
    // Every play writes a throwaway profile, and each write syncs it to disk: in memory, where
    // the sync costs nothing, the plays run about a tenth faster.
    if (!std::getenv("TMPDIR") && access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 0);
    BotOptions options;
    options.assets = BERRYTREK_PACKED_ASSETS;
    long plays = 0, seed = 1, jobs = 1, level = 0;
    std::string json, chart, tracePath, mapFile, golden, checkFile;
    std::vector<int> levels;
    engine::CommandLine line("berrytrek-bot");
    auto number = [](long& out, long least) {
        return [&out, least](const std::string& v) { return toLong(v.c_str(), out) && out >= least; };
    };
    long moves = 0;
    line.directory("--assets", "the packed assets to read (default: the build's)", options.assets);
    // Each worker is a whole game in its own process, and each play a queued entry: past these a
    // run only exhausts the machine.
    const long maxJobs = 4 * std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    constexpr long kMaxPlays = 100000;
    line.option(
        "--plays", "N",
        "plays of each level (default 100; 1000 with --map; at most " + std::to_string(kMaxPlays) + ")",
        number(plays, 1));
    line.option("--seed", "S", "the first play's seed (default 1)", number(seed, 0));
    line.option("--jobs", "J",
                "worker processes (default 1, at most " + std::to_string(maxJobs) + ": 4 for each core)",
                number(jobs, 1));
    line.option("--moves", "M", "lift each level's move limit to M (balancing)", number(moves, 1));
    line.flag(
        "--through-game",
        "play in the game through the simulator (scene, frames, animations) instead of on the board's rules",
        [&options] { options.throughGame = true; });
    line.option("--json", "OUT", "write the table as JSON", json);
    line.option("--chart", "OUT.png", "draw the win rate per level", chart);
    line.option("--trace", "SCRIPT", "play one game (--level, --seed) and write it as a simulator script",
                tracePath);
    line.option("--level", "N",
                "the level --trace plays; with --map, the level the map is played as (default 7)",
                number(level, 1));
    line.option("--map", "FILE", "play the map FILE (any path) and print its verdict, as text and as JSON",
                mapFile);
    line.option(
        "--golden", "OUT",
        "write each play's result and end board, sorted by level and seed (gzipped when OUT ends in .gz)",
        golden);
    line.option("--check-golden", "FILE",
                "play the plays of FILE again (only the LEVELs given, and seeds S to S+N-1 with --plays) and "
                "print every difference",
                checkFile);
    line.arguments("LEVEL... | all", "the levels to play", [&levels](const std::string& a) {
        if (a == "all") {
            for (int n = 1; n <= TTDataManager::kLevelCount; ++n)
                levels.push_back(n);
            return true;
        }
        long n;
        if (!toLong(a.c_str(), n) || n < 1 || n > TTDataManager::kLevelCount) return false;
        levels.push_back(int(n));
        return true;
    });
    if (int exitCode = 0; !line.read(argc, argv, exitCode)) return exitCode;
    if (plays > kMaxPlays)
        return fail("--plays " + std::to_string(plays) + ": at most " + std::to_string(kMaxPlays));
    if (jobs > maxJobs)
        return fail("--jobs " + std::to_string(jobs) + ": at most " + std::to_string(maxJobs) +
                    " (4 for each core)");
    options.moves = int(moves);
    if (!golden.empty() || !checkFile.empty()) {
        // The golden plays are the 60 levels with their own moves, one way of playing each seed.
        if (!golden.empty() && !checkFile.empty())
            return fail("--golden records, --check-golden checks: one of them");
        if (options.moves > 0 || !mapFile.empty() || !tracePath.empty() || !json.empty() || !chart.empty())
            return fail("--golden and --check-golden play the levels as they are, without other modes");
        if (!checkFile.empty()) return checkGolden(options, checkFile, levels, plays, seed, jobs);
    }
    if (plays == 0) plays = mapFile.empty() ? 100 : 1000;
    if (!mapFile.empty() && tracePath.empty()) {
        if (!levels.empty()) return fail("--map plays the map, not the levels");
        return verdict(options, mapFile, level > 0 ? int(level) : kMapLevel, plays, seed, jobs);
    }
    if (!mapFile.empty()) options.mapFile = engine::FileUtils::getInstance()->resolveUserPath(mapFile);
    if (!tracePath.empty()) {
        if (level < 1 || !levels.empty()) return fail("--trace plays one --level");
        // The simulator plays the level's own moves, so a trace with other moves would not replay.
        if (options.moves > 0) return fail("--trace plays the level's own moves, without --moves");
        return trace(options, tracePath, int(level), seed);
    }
    if (levels.empty()) return fail("no level given");

    std::vector<PlayJob> work;
    for (int l : levels)
        for (long p = 0; p < plays; ++p)
            work.emplace_back(l, seed + p);
    if (!golden.empty()) return recordGolden(options, work, jobs, golden);
    bool clean = true;
    Tally tally = playAll(options, work, jobs, clean);
    printTable(tally, std::cout);
    if (!json.empty() && !writeFile(json, tallyJson(tally))) return fail("cannot write " + json);
    if (!chart.empty()) {
        std::string data = json.empty() ? chart + ".json" : json;
        if (json.empty() && !writeFile(data, tallyJson(tally))) return fail("cannot write " + data);
        std::string command =
            std::string(BERRYTREK_PYTHON) + " '" + BERRYTREK_BOT_CHART + "' '" + data + "' '" + chart + "'";
        int status = std::system(command.c_str());
        if (json.empty()) std::remove(data.c_str());
        if (status != 0) return fail("the chart could not be drawn");
    }
    bool undecided = false;
    for (const auto& [l, t] : tally)
        undecided = undecided || t.undecided > 0;
    return clean && !undecided ? 0 : 1;
}
