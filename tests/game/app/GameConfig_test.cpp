#include "game/app/GameConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameTestEnv.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

// A game binary has the game's identity from its start, without any call of its own: the
// player's window title, log lines and profile folder stay as they always were.
TEST(GameConfig, TheGameIsWhoTheEngineSaysItIs) {
    game_testing::GameTestEnv env;
    EXPECT_EQ(env.harness.view().getTitle(), "Berrytrek");
    EXPECT_EQ(env.harness.view().getDesignResolutionSize(), engine::Size(640, 1136));

    engine::LogSink previous = engine::setLogSink(nullptr);
    ::testing::internal::CaptureStderr();
    engine::log("level %d", 7);
    std::string written = ::testing::internal::GetCapturedStderr();
    engine::setLogSink(std::move(previous));
    EXPECT_EQ(written, "[berrytrek] level 7\n");

    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", env.harness.writablePath().c_str(), 1);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath("");
    EXPECT_EQ(files->getWritablePath(), env.harness.writablePath() + "berrytrek/");
    old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    files->setWritablePath(env.harness.writablePath());
}

}  // namespace
