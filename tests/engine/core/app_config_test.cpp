/*
 * Checks that application settings installed for a test reach the log prefix, the headless window
 * and the director. Both tests install the same settings through a scoped object before anything
 * else, so whatever is built later, such as the harness, starts under them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScopedAppConfig.h"
#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testing_support::ScopedAppConfig;

namespace {

const AppConfig kTiles{.name = "Tiles",
                       .designSize = Size(480, 800),
                       .dataFolder = "tiles",
                       .logPrefix = "[tiles]",
                       .hostActivityClass = "org/tiles/Main",
                       .envPrefix = "TILES"};

TEST(AppConfig, LogLinesOnStderrStartWithTheConfiguredPrefix) {
    ScopedAppConfig app(kTiles);
    // A null sink sends lines to stderr, where the capture picks them up. The former sink is kept
    // so that it can go back before the result is compared.
    LogSink previous = setLogSink(nullptr);
    ::testing::internal::CaptureStderr();
    log("board %d x %d", 9, 9);
    std::string written = ::testing::internal::GetCapturedStderr();
    setLogSink(std::move(previous));
    EXPECT_EQ(written, "[tiles] board 9 x 9\n");
}

TEST(AppConfig, AHeadlessRunTakesTheConfiguredNameAndDesignSize) {
    ScopedAppConfig app(kTiles);
    {
        // The inner scope ends the harness, so the checks after it run with no view.
        Harness h;
        EXPECT_EQ(h.view().getTitle(), "Tiles");
        EXPECT_EQ(h.view().getFrameSize(), Size(480, 800));
        EXPECT_EQ(h.view().getDesignResolutionSize(), Size(480, 800));
        EXPECT_EQ(Director::getInstance()->getWinSize(), Size(480, 800));
        // Its scratch directory is named after the application's data.
        EXPECT_EQ(
            std::filesystem::path(h.writablePath()).parent_path().filename().string().rfind("tiles-", 0), 0u)
            << h.writablePath();
    }
    // Without a view the director still answers with the design area.
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(480, 800));
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(480, 800));
}

}  // namespace
