/*
 * Shows a looping tutorial for the few levels that have one and hands control back to the level
 * when it goes. The layout table decides whether a layer is built at all, and onExit tells the
 * parent GameScene to carry on.
 */
#include "game/level/GuideLayer.h"

#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "game/level/GameScene.h"

using namespace engine;

GuideLayer* GuideLayer::create(int level) {
    auto* layer = new GuideLayer();
    return autoreleased(layer, layer->initWithLevel(level));
}

// Levels 1 to 6 and 10 have an entry. For level 7 the result is null, which makes initWithLevel
// fail quietly before any loading; a listed layout that cannot be loaded is logged instead.
const char* GuideLayer::layoutOf(int level) {
    switch (level) {
        case 1:
            return "GuideLayer/3X.csb";
        case 2:
            return "GuideLayer/4X.csb";
        case 3:
            return "GuideLayer/Lxiao.csb";
        case 4:
            return "GuideLayer/5xiao-hecheng.csb";
        case 5:
            return "GuideLayer/4x_TX_HH.csb";
        case 6:
            return "GuideLayer/4_5TX_hz.csb";
        case 10:
            return "GuideLayer/XC-DJ.csb";
        default:
            return nullptr;
    }
}

bool GuideLayer::initWithLevel(int level) {
    if (!MyBaseLayer::init()) return false;
    setName("GuideLayer");
    const char* file = layoutOf(level);
    if (!file) return false;
    rootLayout = LayoutLoader::createNode(file);
    if (!rootLayout) {
        log("tutorial of level %d: no layout \"%s\"; the level starts without it", level, file);
        return false;
    }
    addChild(rootLayout);
    // The timeline is optional: without one the picture stays still. The true argument makes it
    // loop from frame 0 until the layer closes.
    if (ui::ActionTimeline* timeline = LayoutLoader::createTimeline(file)) {
        rootLayout->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
    setSwallowLayer(true, true);
    return true;
}

void GuideLayer::onExit() {
    // Only when the tutorial closes on a level still playing, not when the level itself goes.
    auto* scene = dynamic_cast<GameScene*>(getParent());
    // The cast gives null under a parent that is not a GameScene, and then nothing is started. The
    // parent is looked up before the base onExit runs.
    if (scene && scene->isRunning()) {
        scene->initgirlAction();
        scene->ShowguideTip();
    }
    MyBaseLayer::onExit();
}
