/*
 * Shows a picture on a black layer, then replaces the scene with the title. createScene wraps the
 * layer in a scene, and init builds the picture and starts the timer. The timer is an action on
 * the layer itself, so the hand-over depends on the layer staying in the running scene.
 */
#include "game/app/SplashLayer.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "game/app/StartScene.h"

SplashLayer* SplashLayer::create() {
    auto* layer = new SplashLayer();
    return engine::autoreleased(layer, layer->init());
}

engine::Scene* SplashLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashLayer* layer = create()) scene->addChild(layer);
    return scene;
}

bool SplashLayer::init() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 255), visible.width, visible.height)) return false;
    setName("SplashLayer");

    engine::Sprite* picture = engine::Sprite::create("splash.jpg");
    // The larger ratio wins, so the picture may be cropped but leaves no gap. A 640 x 960 picture
    // on a 720 x 1280 screen has ratios 1.125 and 1.333; scaled by 1.333 it is about 853 wide and
    // loses its sides.
    engine::Size size = picture->getContentSize();
    // Cover the whole screen; a missing picture (size 0) just leaves it black.
    if (size.width > 0 && size.height > 0)
        picture->setScale(std::max(visible.width / size.width, visible.height / size.height));
    picture->setPosition(visible.width / 2, visible.height / 2);
    addChild(picture);

    // The title is created inside the callback, so its init, with the daily reset and music, runs
    // after the delay and not while the splash is being built.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSeconds), engine::CallFunc::create([] {
                                           engine::Director::getInstance()->replaceScene(
                                               StartScene::createScene());
                                       })));
    return true;
}
