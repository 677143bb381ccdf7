/*
 * Runs the bot as a child process, collects what it prints and turns the last line into a short
 * summary. start() ends the old run, copies the map and spawns the bot with its output on a pipe;
 * repeated calls of poll() then gather text until the pipe ends. The process id, the pipe's read
 * end and the copy belong to one run and are released together by stop() or by the poll() that
 * sees the end.
 */
#include "game/main/desktop_bot_verdict.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// Half the cores, at most four: the window keeps its frames while the bot plays.
int botJobs() {
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0, which the lower limit turns into 1 job. Six cores give
    // 3 jobs, sixteen give 4.
    return static_cast<int>(std::clamp(cores / 2, 1u, 4u));
}
}  // namespace

// The bot reads the map for every play, and the next save may come while it plays: it plays a
// copy taken now, beside the map so that the tilesets the map names are found from it too.
std::string BotVerdictRun::snapshot(const std::string& map) {
    fs::path from(map);
    fs::path copy =
        from.parent_path() / ("." + from.filename().string() + ".bot-" + std::to_string(getpid()) + ".tmx");
    std::error_code ec;
    if (!fs::copy_file(from, copy, fs::copy_options::overwrite_existing, ec)) {
        engine::log("bot: cannot copy the map beside it (%s); the bot reads it as it changes",
                    ec.message().c_str());
        // _snapshot stays empty here, so removeSnapshot() cannot delete the map itself.
        return map;
    }
    _snapshot = copy.string();
    return _snapshot;
}

bool BotVerdictRun::start(const std::string& map, int level, int plays) {
    // Must come before the new copy: two copies of one map have the same name, and a later stop()
    // would delete the fresh one.
    stop();
    std::string played = snapshot(map);
    int fds[2];
    // Close-on-exec keeps both pipe ends out of child processes; the duplicate made on standard
    // output below is the one the bot keeps.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        engine::log("bot: no pipe for the verdict: %s", std::strerror(errno));
        return false;
    }
    std::vector<std::string> args = {_program,
                                     "--map",
                                     played,
                                     "--level",
                                     std::to_string(level),
                                     "--plays",
                                     std::to_string(plays),
                                     "--jobs",
                                     std::to_string(botJobs())};
    if (!_assets.empty()) args.insert(args.end(), {"--assets", _assets});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Its own process group, so stopping it takes its worker processes too.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, _program.c_str(), &files, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    // The parent's write end has to go, or read() would never report the end of the output.
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        engine::log("bot: cannot start \"%s\": %s", _program.c_str(), std::strerror(failed));
        return false;
    }
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    _pid = pid;
    _out = fds[0];
    _text.clear();
    return true;
}

void BotVerdictRun::stop() {
    if (_out >= 0) close(_out);
    _out = -1;
    if (_pid > 0) {
        // The negative id signals the whole group set up in start(). Waiting then reaps the bot
        // before its map copy is removed.
        kill(-_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    removeSnapshot();
}

void BotVerdictRun::removeSnapshot() {
    if (_snapshot.empty()) return;
    std::error_code ec;
    fs::remove(_snapshot, ec);
    _snapshot.clear();
}

std::optional<std::string> BotVerdictRun::poll() {
    if (_pid <= 0) return std::nullopt;
    char buffer[4096];
    ssize_t n;
    while ((n = read(_out, buffer, sizeof buffer)) > 0)
        _text.append(buffer, size_t(n));
    // EAGAIN means the pipe is empty but still open, so the run goes on and the text so far is
    // kept.
    if (n < 0 && errno == EAGAIN) return std::nullopt;
    // The bot closed its output: it has ended.
    close(_out);
    _out = -1;
    waitpid(_pid, nullptr, 0);
    _pid = -1;
    removeSnapshot();
    // Finds the last line that is not empty: with a log line, a JSON line and a final newline, the
    // cut starts just after the first newline. Output of nothing but newlines gives an empty
    // string, hence no verdict.
    size_t end = _text.find_last_not_of('\n');
    size_t start = end == std::string::npos ? std::string::npos : _text.rfind('\n', end);
    std::string last =
        end == std::string::npos ? "" : _text.substr(start == std::string::npos ? 0 : start + 1);
    std::string s = summary(last);
    return s.empty() ? "bot: no verdict (see berrytrek-bot --map on the file)" : s;
}

std::string BotVerdictRun::summary(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str());
    // Presence and type are checked first, because rapidjson's getters require a member of the
    // right type.
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("plays") || !d["plays"].IsInt() ||
        !d.HasMember("winRate") || !d["winRate"].IsNumber() || !d.HasMember("movesLeftMean") ||
        !d["movesLeftMean"].IsNumber())
        return {};
    char line[160];
    // winRate is a fraction: 0.78, a mean of 2.14 and 50 plays give "bot: 78 % wins, 2.1 moves
    // left (50 plays)".
    std::snprintf(line, sizeof line, "bot: %.0f %% wins, %.1f moves left (%d plays)",
                  std::round(100 * d["winRate"].GetDouble()), d["movesLeftMean"].GetDouble(),
                  d["plays"].GetInt());
    std::string out = line;
    // The members from here on are optional: they add lines, and a verdict without them still
    // counts.
    if (d.HasMember("undecided") && d["undecided"].IsInt() && d["undecided"].GetInt() > 0)
        out += "\n" + std::to_string(d["undecided"].GetInt()) + " plays did not end";
    if (d.HasMember("problems") && d["problems"].IsArray())
        for (const auto& p : d["problems"].GetArray())
            if (p.IsString()) out += "\n" + std::string(p.GetString());
    return out;
}
