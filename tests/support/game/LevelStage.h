#pragma once
// A level scene on the packed assets, with the full level layout, around a
// fixture board of given targets and moves.
#include <gtest/gtest.h>

#include "BoardStage.h"
#include "GameTestEnv.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "game/services/GameFiles.h"

class LevelStage : public ::testing::Test {
protected:
    game_testing::GameTestEnv env{game_testing::assetsAt(testing_support::packedAssetsPath())};
    GameScene* scene = nullptr;

    // The game's own file set-up: the decipher and the search paths.
    void SetUp() override { game_files::setUp(); }
    ~LevelStage() override { MapLayer::setMapFileOverride(""); }

    void open(const std::string& targets, int moves = 20, int level = 7) {
        LevelMapFixture map;
        map.rows = Grid::noLines().rows();
        map.targets = targets;
        map.moves = moves;
        MapLayer::setMapFileOverride(map.writeTo(env.harness.writablePath() + "hud.tmx"));
        engine::Director::getInstance()->runWithScene(GameScene::createScene(level));
        env.harness.frame();
        scene = GameScene::getRunningGameScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->rootLayout, nullptr);
    }
    engine::ui::Widget* widget(const std::string& name) const {
        return engine::ui::seekWidgetByName(scene->rootLayout, name);
    }
    // Where a widget's middle is on screen, for taps.
    static engine::Vec2 centreOf(engine::Node* n) {
        return n->convertToWorldSpace(
            engine::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
    }
};
