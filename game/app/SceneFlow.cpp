#include "game/app/SceneFlow.h"

#include <string>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "game/app/DTUtils.h"
#include "game/level/GameScene.h"

namespace scene_flow {

engine::Scene* createLevelScene(int level) {
    return GameScene::createScene(level);
}

engine::Scene* createWorldMapScene(int level, const data_tables::ItemCounts& rewards, bool reachedNewLevel,
                                   bool goNext, bool levelHasE50Target) {
    std::string caption = "World map at level " + std::to_string(level);
    std::string given;
    for (const auto& [item, count] : rewards)
        given += " " + std::to_string(static_cast<int>(item)) + "x" + std::to_string(count);
    engine::log(
        "scene: WorldMapStandIn (%s): the world map is not built yet; given rewards [%s ], first clear "
        "%d, next %d, e50 %d",
        caption.c_str(), given.c_str(), reachedNewLevel, goNext, levelHasE50Target);
    engine::Scene* scene = engine::Scene::create();
    scene->setName("WorldMapStandIn");
    // Tagged with its level, so tests can tell where the hand-over went.
    scene->setTag(level);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    scene->addChild(
        engine::LayerColor::create(engine::Color4B(50, 70, 120, 255), visible.width, visible.height));
    engine::Label* label =
        engine::Label::createWithTTF(caption + "\n(stand-in scene)", engine::Label::kDefaultFont, 40,
                                     engine::Size(visible.width - 80, 0), engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(visible.width / 2, visible.height / 2);
    scene->addChild(label);
    // The back key asks to leave, as the world map's does, so the exit path can be tried.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode code) {
        if (code == engine::KeyCode::KEY_BACK || code == engine::KeyCode::KEY_BACKSPACE) DTUtils::exitGame();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                                  scene);
    return scene;
}

}  // namespace scene_flow
