/*
 * Turns the engine's lifecycle calls into ordered set-up, save and resume steps. Launch readies
 * files and hooks before it looks for a view, and starts the first scene last. Later calls reach
 * the player data and a running level through static accessors, so the delegate itself keeps no
 * state between them.
 */
#include "game/app/AppDelegate.h"

#include "engine/Director.h"
#include "engine/platform/PlatformView.h"
#include "engine/platform/View.h"
#include "game/app/GameConfig.h"
#include "game/app/GameHooks.h"
#include "game/app/SplashLayer.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"
#include "game/services/DTUtils.h"
#include "game/services/ForegroundHooks.h"
#include "game/services/GameFiles.h"

void AppDelegate::initGLContextAttrs(engine::GLContextAttrs& attrs) {
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    game_files::setUp();
    game_hooks::install();

    const engine::AppConfig& config = berrytrekConfig();
    // A view the director already holds is kept; one is created only when there is none.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::createPlatformView(config.name));
    director->setAnimationInterval(1.0f / 60);
    if (engine::View* view = director->getOpenGLView())
        view->setDesignResolutionSize(config.designSize.width, config.designSize.height,
                                      engine::ResolutionPolicy::FIXED_WIDTH);
    // The renderer draws in two dimensions only: there is no projection to choose.
    DTUtils::showAdSplash();
    director->runWithScene(SplashLayer::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // Saving comes first because a mobile system may kill a background process without a further
    // call, so applicationWillTerminate cannot be relied on.
    TTDataManager::getInstance()->saveData();
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    foreground_hooks::runWorldMapHook();
    // The level is null when none is running, for example on the world map.
    if (GameScene* level = GameScene::getRunningGameScene()) level->openTouchBegan();
}

void AppDelegate::applicationWillTerminate() {
    TTDataManager::getInstance()->saveData();
}
