// berrytrek-bot [--assets DIR] [--plays N] [--seed S] [--jobs J] [--moves M] [--json OUT] [--chart OUT.png]
// LEVEL... | all all berrytrek-bot [--assets DIR] --trace SCRIPT --level N --seed S
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BotPlay.h"
#include "BotReport.h"
#include "Workers.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/data/TTDataManager.h"

#ifndef BERRYTREK_PACKED_ASSETS
#define BERRYTREK_PACKED_ASSETS ""
#endif
#ifndef BERRYTREK_BOT_CHART
#define BERRYTREK_BOT_CHART ""
#endif
#ifndef BERRYTREK_PYTHON
#define BERRYTREK_PYTHON "python3"
#endif

namespace {
int usage(const std::string& message) {
    std::cerr
        << "berrytrek-bot: " << message << "\n"
        << "usage: berrytrek-bot [--assets DIR] [--plays N] [--seed S] [--jobs J] [--moves M] [--json OUT] "
           "[--chart OUT.png] LEVEL... | all\n"
           "       berrytrek-bot [--assets DIR] --trace SCRIPT --level N --seed S\n";
    return 2;
}
bool toLong(const char* s, long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    out = std::strtol(s, &end, 10);
    return *end == '\0';
}

int trace(const BotOptions& options, const std::string& path, int level, long seed) {
    std::vector<std::string> commands;
    PlayResult r = BotPlayer(options).play(level, seed, &commands);
    std::ofstream out(path);
    if (!out) return usage("cannot write " + path);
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
    long plays = 100, seed = 1, jobs = 1, level = 0;
    std::string json, chart, tracePath;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        auto number = [&](long& out, long least) {
            ++i;
            return toLong(v, out) && out >= least;
        };
        auto text = [&](std::string& out) {
            ++i;
            if (v) out = v;
            return v != nullptr;
        };
        if (a == "--assets") {
            std::string dir;
            if (!text(dir)) return usage("--assets needs a directory");
            options.assets = engine::FileUtils::getInstance()->resolveUserPath(
                dir, engine::FileUtils::PathKind::DIRECTORY);
            if (options.assets.empty()) return usage("--assets needs an existing directory");
        } else if (a == "--plays") {
            if (!number(plays, 1)) return usage("--plays needs a number of at least 1");
        } else if (a == "--seed") {
            if (!number(seed, 0)) return usage("--seed needs a number");
        } else if (a == "--jobs") {
            if (!number(jobs, 1)) return usage("--jobs needs a number of at least 1");
        } else if (a == "--moves") {
            long moves;
            if (!number(moves, 1)) return usage("--moves needs a number of at least 1");
            options.moves = int(moves);
        } else if (a == "--level") {
            if (!number(level, 1)) return usage("--level needs a level number");
        } else if (a == "--json") {
            if (!text(json)) return usage("--json needs a file");
        } else if (a == "--chart") {
            if (!text(chart)) return usage("--chart needs a file");
        } else if (a == "--trace") {
            if (!text(tracePath)) return usage("--trace needs a file");
        } else if (a == "all") {
            for (int n = 1; n <= TTDataManager::kLevelCount; ++n)
                levels.push_back(n);
        } else {
            long n;
            if (!toLong(a.c_str(), n) || n < 1 || n > TTDataManager::kLevelCount)
                return usage("not a level: " + a);
            levels.push_back(int(n));
        }
    }
    if (!tracePath.empty()) {
        if (level < 1 || !levels.empty()) return usage("--trace plays one --level");
        // The simulator plays the level's own moves, so a trace with other moves would not replay.
        if (options.moves > 0) return usage("--trace plays the level's own moves, without --moves");
        return trace(options, tracePath, int(level), seed);
    }
    if (levels.empty()) return usage("no level given");

    // A thousand plays would bury the progress line under the game's log.
    engine::setLogSink([](const std::string&) {});
    std::vector<PlayJob> work;
    for (int l : levels)
        for (long p = 0; p < plays; ++p)
            work.emplace_back(l, seed + p);
    Tally tally;
    size_t done = 0;
    auto start = std::chrono::steady_clock::now();
    bool clean = runPlays(options, work, int(jobs), [&](const PlayResult& r) {
        tally[r.level].add(r);
        if (++done % std::max<size_t>(50, work.size() / 100) == 0 || done == work.size())
            std::cerr << "\rberrytrek-bot: " << done << "/" << work.size() << " plays" << std::flush;
    });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "\nberrytrek-bot: %zu plays in %.1f s: %.1f plays/s on %ld job(s)\n", done, seconds,
                 seconds > 0 ? done / seconds : 0.0, jobs);
    printTable(tally, std::cout);
    if (!clean) std::cerr << "berrytrek-bot: a worker stopped early; the table is short\n";
    if (!json.empty() && !writeFile(json, tallyJson(tally))) return usage("cannot write " + json);
    if (!chart.empty()) {
        std::string data = json.empty() ? chart + ".json" : json;
        if (json.empty() && !writeFile(data, tallyJson(tally))) return usage("cannot write " + data);
        std::string command =
            std::string(BERRYTREK_PYTHON) + " '" + BERRYTREK_BOT_CHART + "' '" + data + "' '" + chart + "'";
        int status = std::system(command.c_str());
        if (json.empty()) std::remove(data.c_str());
        if (status != 0) return usage("the chart could not be drawn");
    }
    bool undecided = false;
    for (const auto& [l, t] : tally)
        undecided = undecided || t.undecided > 0;
    return clean && !undecided ? 0 : 1;
}
