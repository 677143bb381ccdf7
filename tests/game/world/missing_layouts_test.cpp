// Without their layout files the world-map dialogs are not built: one log line each,
// nothing on the screen, nothing the player owns changed.
#include <gtest/gtest.h>

#include <functional>

#include "GameTestEnv.h"
#include "LogCapture.h"
#include "game/shop/BagLayer.h"
#include "game/shop/ItemInfoLayer.h"
#include "game/shop/ShopLayer.h"
#include "game/world/DailyLayer.h"
#include "game/world/TaskLayer.h"
#include "game/world/TurnTableLayer.h"

namespace {

TEST(MissingLayouts, EachDialogLogsAndIsNotBuilt) {
    game_testing::GameTestEnv env{game_testing::assetsAt("")};
    // A known value that a dialog would disturb if it recorded the day before finding its layout
    // missing; it is read back at the end.
    DTCfgFile::defaultConfigure()->setIntegerForKey("lastday", 3);
    // The dialogs are kept as functions so that each is created inside the loop, under its own log
    // capture.
    const std::pair<const char*, std::function<engine::Node*()>> dialogs[] = {
        {"lucky wheel", [] { return TurnTableLayer::create(true); }},
        {"sign-in", [] { return DailyLayer::create(); }},
        {"tasks", [] { return TaskLayer::create(); }},
        {"shop", [] { return ShopLayer::create(); }},
        {"bag", [] { return BagLayer::create(); }},
        {"item information", [] { return ItemInfoLayer::create(TTItem::BOMB, {}); }},
    };
    for (const auto& [name, create] : dialogs) {
        // A new capture for each dialog keeps the lines of earlier ones out of the count of
        // exactly one.
        testing_support::LogCapture log;
        EXPECT_EQ(create(), nullptr) << name;
        EXPECT_EQ(log.count(std::string(name) + ": "), 1u) << name;
    }
    EXPECT_EQ(DTCfgFile::defaultConfigure()->getIntegerForKey("lastday"), 3);
}

}  // namespace
