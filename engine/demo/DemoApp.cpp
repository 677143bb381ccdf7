/*
 * Connects the demo to the Director at launch, then stops and restarts animation as the
 * application leaves and re-enters the foreground.
 */
#include "engine/demo/DemoApp.h"

#include "engine/Director.h"
#include "engine/demo/DemoScene.h"
#include "engine/platform/PlatformView.h"

namespace engine::demo {

bool DemoApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view set beforehand is kept; one is created only if there is none.
    if (!director->getOpenGLView()) director->setOpenGLView(createPlatformView("Berrytrek"));
    // Asked for again because the line above may have just set it.
    if (View* view = director->getOpenGLView())
        view->setDesignResolutionSize(640, 1136, ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(DemoLayer::createScene());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

}  // namespace engine::demo
