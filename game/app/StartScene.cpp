/*
 * Runs the title as a frame counter: init builds the layout, sees to the daily reset and schedules
 * update, which raises progress by one a frame and does its work at fixed counts. The preloading
 * is spread over counts 40, 60 and 65, so no single frame carries it all. At 100, once the assets
 * have arrived, handOver stops the updates and fades to the next scene. A missing loading bar
 * changes none of this.
 */
#include "game/app/StartScene.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/io/AssetArrival.h"
#include "engine/io/LayoutLoader.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Find.h"
#include "engine/ui/LoadingBar.h"
#include "game/data/DTCfgFile.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"
#include "game/level/SceneFlow.h"
#include "game/services/DailyReset.h"
#include "game/ui/TTHelper.h"

namespace {
// Builds and drops a layout so its pictures are loaded before the screen needs them.
void preload(const char* layout) {
    engine::LayoutLoader::createNode(layout);
}
}  // namespace

StartScene* StartScene::create() {
    auto* layer = new StartScene();
    return engine::autoreleased(layer, layer->init());
}

engine::Scene* StartScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // When create gives null, the scene is returned empty, not null.
    if (StartScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool StartScene::init() {
    if (!Layer::init()) return false;
    setName("StartScene");
    progress = 0;

    if (engine::ui::Widget* root = engine::LayoutLoader::createNode(kLayout)) {
        addChild(root);
        engine::ui::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(kLayout);
        if (timeline) {
            root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
        loadingBar = engine::ui::find<engine::ui::LoadingBar>(root, "bar");
    }
    if (!loadingBar)
        engine::log("title: \"%s\" has no loading bar \"bar\"; the title runs without it", kLayout);

    TTDataManager* data = TTDataManager::getInstance();
    std::string today = TTHelper::getInstance()->getOnlineDate();
    // The stored date must be compared before the next line overwrites it. An empty date from
    // getOnlineDate leaves the stored one as it was.
    if (isNewDay(data->lastLoginDate, today)) data->resetDailyTask();
    if (!today.empty()) data->lastLoginDate = today;

    scheduleUpdate();
    TTHelper::getInstance()->playBGM("main_bgm");
    return true;
}

void StartScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    TTHelper::getInstance()->JniCall(1, 0, "onEnterTransitionDidFinish");
}

void StartScene::update(float) {
    // The last step waits for assets still on their way (a browser streams in what the
    // splash and title do not need); the bar then shows how much has arrived.
    float arrived = engine::assetArrival() * 100;
    // Progress stays at 99 until the assets are in: with 80 % arrived the bar shows 80 and no step
    // below runs, so the hand-over cannot come early.
    if (progress >= 99 && arrived < 100) {
        if (loadingBar) loadingBar->setPercent(std::min(progress, arrived));
        return;
    }
    progress += 1.0f;
    if (loadingBar) loadingBar->setPercent(std::min(progress, arrived));
    // The exact comparisons hold because progress starts at 0 and grows by whole ones, which a
    // float stores exactly; with another step size a count could be skipped and its work never
    // done.
    if (progress == 40) {
        preload("TaskLayer/TaskLayer.csb");
        preload("DailyLayer/DailyLayer.csb");
    } else if (progress == 60) {
        preload("ShopLayer/ShopLayer.csb");
        preload("TurnTableLayer/TurnTableLayer.csb");
    } else if (progress == 65) {
        GameScene::preloadAnyLevel();
    } else if (progress == 70) {
        DTCfgFile* cfg = DTCfgFile::defaultConfigure();
        if (!cfg->getBoolForKey(kFirstSaveData, false)) {
            cfg->setBoolForKey(kFirstSaveData, true);
            // The very first run puts every default into the profile.
            TTDataManager::getInstance()->saveData();
        }
    } else if (progress == 100) {
        handOver();
    }
}

void StartScene::handOver() {
    if (loadingBar && loadingBar->getParent()) loadingBar->getParent()->setVisible(false);
    // Progress must not go on counting while the fade runs.
    unscheduleUpdate();
    int cleared = TTDataManager::getInstance()->getCurMaxLevel();
    // With 0 levels cleared play starts in level 1; with 7 cleared the map opens at 8; with the
    // last one cleared it stays at kLevelCount, as no level follows.
    engine::Scene* next =
        cleared == 0
            ? scene_flow::createLevelScene(1)
            : scene_flow::createWorldMapScene({.level = std::min(cleared + 1, TTDataManager::kLevelCount)});
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, next));
}
