#pragma once
// A world map on the real layout over a profile written by the test, with
// the offers replaced by a double that records what was asked and can grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "game/data/OfferType.h"
#include "game/level/LevelStartLayer.h"
#include "game/shop/OfferOpener.h"
#include "game/world/LevelSelectScene.h"

namespace game_testing {

class WorldMapTest : public ::testing::Test {
protected:
    GameTestEnv env;
    std::vector<OfferType> offers;
    // When set, the offer double runs before granting (e.g. adds what the offer sells).
    std::function<void(OfferType)> grant;

    void SetUp() override {
        LevelSelectScene::soundTapCount = 0;
        LevelStartLayer::passlevel = 0;
        offer_opener::setOpener([this](OfferType kind, offer_opener::Continuation granted,
                                       offer_opener::Continuation) -> engine::Node* {
            offers.push_back(kind);
            if (grant) {
                grant(kind);
                if (granted) granted();
            }
            engine::Node* offer = engine::Node::create();
            offer->setName("GiftLayer");
            return offer;
        });
    }
    void TearDown() override { offer_opener::setOpener({}); }

    // Replaces the profile and starts the player data afresh from it.
    void profile(const std::string& json) {
        env.writeProfile(json);
        resetGameSingletons();
    }
    // The map at `level` over `json`, without the sign-in opening itself (tested on its own).
    LevelSelectScene* enter(const std::string& json, int level = 1,
                            const LevelSelectScene::Rewards& rewards = {}, bool firstClear = false,
                            bool openNext = false) {
        profile(json);
        TTDataManager::getInstance()->signInShown = true;
        return open(level, rewards, firstClear, openNext);
    }
    int64_t now() { return env.harness.clock().now(); }

    LevelSelectScene* open(int level, const LevelSelectScene::Rewards& rewards = {}, bool firstClear = false,
                           bool openNext = false) {
        engine::Scene* scene = LevelSelectScene::createScene(level, rewards, firstClear, openNext, false);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        env.harness.frame();
        return LevelSelectScene::getInstance();
    }

    engine::ui::Widget* find(engine::Node* root, const std::string& name) {
        return root ? engine::ui::seekWidgetByName(root, name) : nullptr;
    }
    // A finger on the widget's anchor, as a player's tap.
    void tap(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        env.harness.tap(widget->convertToWorldSpaceAR(engine::Vec2()));
    }
    engine::Node* dialog(const std::string& name) {
        LevelSelectScene* map = LevelSelectScene::getInstance();
        return map ? map->getChildByName(name) : nullptr;
    }
    int gold() { return TTDataManager::getInstance()->getItemNumber(TTItem::GOLD); }
    int energy() { return TTDataManager::getInstance()->getItemNumber(TTItem::ENERGY); }
};

}  // namespace game_testing
