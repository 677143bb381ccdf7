/*
 * Builds one scene from a layout path and an optional picture and hands it to the director. The
 * view and its design resolution are set first, because the backdrop is sized from the director's
 * visible size, and the search paths are added before the layout or the picture is looked up. The
 * backdrop goes into the scene before the layout root, so the layout is drawn over it. A layout
 * that does not load still ends in a running scene with the backdrop alone.
 */
#include "game/main/desktop_layout_preview.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/LayoutLoader.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/PlatformView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConfig.h"
#include "game/services/GameFiles.h"

using namespace engine;

namespace {

// The opacity of the dim layer a dialog lays over the screen behind it.
constexpr uint8_t kDialogDim = 200;

void addBackdrop(Scene* scene, const std::string& picture) {
    const Size visible = Director::getInstance()->getVisibleSize();
    if (!picture.empty()) {
        if (Sprite* sprite = Sprite::create(picture)) {
            const Size s = sprite->getContentSize();
            // The larger ratio makes the picture cover the view and lets the other side overflow:
            // a 500x500 picture in a 1000x2000 view gets max(2, 4) = 4 and is drawn 2000x2000,
            // centred. A side of 0 would be a division by zero, so such a picture keeps its scale.
            if (s.width > 0 && s.height > 0)
                sprite->setScale(std::max(visible.width / s.width, visible.height / s.height));
            sprite->setPosition(Vec2(visible.width / 2, visible.height / 2));
            scene->addChild(sprite);
        }
        // Added after the picture so that it lies over it. An alpha of 200 out of 255 lets about
        // 22% of the picture through.
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, kDialogDim)));
    } else {
        scene->addChild(LayerColor::create(Color4B(40, 28, 48, 255)));
    }
}

}  // namespace

bool LayoutPreviewApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    const AppConfig& config = berrytrekConfig();
    if (!director->getOpenGLView())
        director->setOpenGLView(createPlatformView(config.name + " layout " + _layout));
    if (View* view = director->getOpenGLView())
        view->setDesignResolutionSize(config.designSize.width, config.designSize.height,
                                      ResolutionPolicy::FIXED_WIDTH);
    director->setAnimationInterval(1.0 / 60);
    // Plain assets: the game's search paths, no decipher.
    game_files::addSearchPaths();

    Scene* scene = Scene::create();
    // A backdrop that is not there leaves the plain one (the resolver says why).
    addBackdrop(scene, _backdrop.empty() ? "" : FileUtils::getInstance()->resolveUserPath(_backdrop));
    if (ui::Widget* root = LayoutLoader::createNode(_layout)) {
        scene->addChild(root);
        ui::ActionTimeline* timeline = LayoutLoader::createTimeline(_layout);
        // A layout without animation tracks is left standing still; otherwise the timeline starts
        // at frame 0, and the true makes it loop.
        if (timeline && !timeline->getTracks().empty()) {
            root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    } else {
        log("layout preview: \"%s\" does not load; showing the backdrop only", _layout.c_str());
    }
    director->runWithScene(scene);
    return true;
}

void LayoutPreviewApp::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void LayoutPreviewApp::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

void addLayoutPreviewOptions(CommandLine& line, std::string& layout, std::string& backdrop) {
    line.option("--layout", "PATH", "show one layout file alone, its timeline looping", layout);
    line.option("--backdrop", "PICTURE", "with --layout: a dimmed picture behind it", backdrop);
}
