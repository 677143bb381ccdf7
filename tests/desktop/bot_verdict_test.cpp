// The --watch loop's background bot, with a stand-in program that notes which map it was
// handed: the run must play a copy taken when it starts, beside the map, gone once it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "game/main/desktop_bot_verdict.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BotVerdict : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bot_verdict_" + std::to_string(getpid()));
        fs::create_directories(dir);
        map = dir / "level.tmx";
        std::ofstream(map) << "<map/>\n";
        record = dir / "played";
        bot = dir / "bot.sh";
        // Notes the --map it was given and what that file held, then prints a verdict line.
        std::ofstream(bot) << "#!/bin/sh\n"
                           << "while [ $# -gt 0 ]; do\n"
                           << "  if [ \"$1\" = --map ]; then echo \"$2\" > '" << record.string()
                           << "'; cat \"$2\" >> '" << record.string() << "'; fi\n"
                           << "  shift\n"
                           << "done\n"
                           << "echo '{\"plays\":3,\"winRate\":0.5,\"movesLeftMean\":1.25}'\n";
        fs::permissions(bot, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string verdictOf(BotVerdictRun& run) {
        for (int i = 0; i < 500; ++i) {
            if (std::optional<std::string> verdict = run.poll()) return *verdict;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(no verdict in 5 s)";
    }

    fs::path dir, map, record, bot;
};

TEST_F(BotVerdict, PlaysACopyOfTheMapBesideItAndRemovesItWhenDone) {
    BotVerdictRun run(bot.string(), "");
    ASSERT_TRUE(run.start(map.string(), 3, 3));
    EXPECT_EQ(verdictOf(run), "bot: 50 % wins, 1.2 moves left (3 plays)");

    std::istringstream noted(readAll(record));
    std::string played, content;
    std::getline(noted, played);
    std::getline(noted, content);
    EXPECT_NE(fs::path(played), map) << "a save during the plays would change the map under them";
    EXPECT_EQ(fs::path(played).parent_path(), map.parent_path())
        << "the tilesets are found from beside the map";
    EXPECT_EQ(content, "<map/>");
    EXPECT_FALSE(fs::exists(played)) << "the copy outlives its run";
    EXPECT_TRUE(fs::exists(map));
}

}  // namespace
