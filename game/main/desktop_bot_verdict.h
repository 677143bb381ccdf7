#pragma once
// The level bot's verdict on the map being edited (`berrytrek --watch`), run in the background:
// a child process of berrytrek-bot --map, so the plays share the game's rules (the bot links the
// game) and never stall a frame. It plays a copy of the map taken when it starts (a hidden file
// beside the map, gone when the run ends). Its last line is the verdict's JSON, read when it ends.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

class BotVerdictRun {
public:
    // `program`: the bot; `assets`: the packed assets it reads (empty: its own default).
    BotVerdictRun(std::string program, std::string assets)
        : _program(std::move(program)), _assets(std::move(assets)) {}
    ~BotVerdictRun() { stop(); }
    BotVerdictRun(const BotVerdictRun&) = delete;
    BotVerdictRun& operator=(const BotVerdictRun&) = delete;

    // Starts a verdict on `map` played as `level`, ending any run still going. False (with a log
    // line) when the bot cannot be started.
    bool start(const std::string& map, int level, int plays);
    // Ends the run still going, if any.
    void stop();
    bool running() const { return _pid > 0; }
    // Once the run has ended, its summary ("bot: 78 % wins, 2.1 moves left", then the rule problems,
    // one a line); nothing while it runs. Never waits.
    std::optional<std::string> poll();

    // The summary of a verdict's JSON line; empty when it is not one.
    static std::string summary(const std::string& json);

private:
    std::string snapshot(const std::string& map);
    void removeSnapshot();

    std::string _program, _assets;
    std::string _snapshot;  // the copy of the map the run plays, removed when it ends
    pid_t _pid = -1;
    int _out = -1;
    std::string _text;
};
