#pragma once
// A level scene of level 7 on the packed assets with a small fixture board,
// decided by hand, for the result dialogs and the extra-moves offer.
#include <string>
#include <vector>

#include "BoardStage.h"
#include "GameTestEnv.h"
#include "LevelMapFixture.h"
#include "NodeCentre.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "game/board/MapLayer.h"
#include "game/cipher/AssetCipher.h"
#include "game/level/GameScene.h"
#include "game/shop/GiftLayer.h"

class ResultStage : public ::testing::Test {
protected:
    static constexpr int kLevel = 7;
    game_testing::GameTestEnv env{game_testing::assetsAt(testing_support::packedAssetsPath())};
    GameScene* scene = nullptr;
    std::string mapFile;

    void SetUp() override { asset_cipher::installAssetDecipher(); }
    ~ResultStage() override { MapLayer::setMapFileOverride(""); }

    static TTDataManager* data() { return TTDataManager::getInstance(); }

    // A fresh level scene (replacing the running one at once), played as `level`.
    void open(const std::string& targets = "e1-10", int moves = 20, int level = kLevel) {
        LevelMapFixture map;
        map.rows = Grid::noLines().rows();
        map.targets = targets;
        map.moves = moves;
        mapFile = map.writeTo(env.harness.writablePath() + "result.tmx");
        MapLayer::setMapFileOverride(mapFile);
        engine::Director::getInstance()->replaceScene(GameScene::createScene(level));
        env.harness.frame();
        scene = GameScene::getRunningGameScene();
        ASSERT_NE(scene, nullptr);
    }
    // Targets met with `stars`, straight to the dialog (the board's bonus is tested with the board).
    void win(int stars) {
        for (const auto& [key, required] : scene->targets)
            scene->collected[key] = required;
        scene->finished = true;
        scene->stars = stars;
        scene->gameWin();
    }
    // Every move used with the targets still open: the board settles.
    void runOutOfMoves() {
        scene->movesUsed = scene->movesTotal;
        scene->updateInfo();
    }
    template <class T>
    T* dialog(const std::string& name) const {
        return dynamic_cast<T*>(scene->getChildByName(name));
    }
    std::vector<engine::Node*> dialogsNamed(const std::string& name) const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : scene->getChildren())
            if (child->getName() == name) found.push_back(child);
        return found;
    }
    void tap(engine::Node* widget) { env.harness.tap(testing_support::centreOf(widget)); }
    // Host calls of a method, each as its arguments.
    std::vector<std::vector<engine::HostArg>> hostCalls(const std::string& method) {
        std::vector<std::vector<engine::HostArg>> found;
        for (const auto& call : env.harness.host().calls)
            if (call.method == method) found.push_back(call.args);
        return found;
    }
};
