#include "game/main/desktop_level_jump.h"

#include <cstdlib>
#include <cstring>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"

bool LevelJumpApp::applicationDidFinishLaunching() {
    if (!AppDelegate::applicationDidFinishLaunching()) return false;
    MapLayer::setMapFileOverride(_mapFile);
    engine::Director::getInstance()->replaceScene(GameScene::createScene(_level));
    _input.start();
    return true;
}

bool takeLevelJumpOptions(int& argc, char** argv, int& level, std::string& mapFile) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        bool isLevel = !std::strcmp(argv[i], "--level"), isMap = !std::strcmp(argv[i], "--map");
        if (!isLevel && !isMap) {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc) {
            engine::log("desktop: %s needs a value", argv[i]);
            return false;
        }
        if (isLevel) level = std::atoi(argv[++i]);
        if (isMap) mapFile = argv[++i];
    }
    argc = kept;
    if (!mapFile.empty() && level == 0) level = 7;
    return true;
}
