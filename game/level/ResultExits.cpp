/*
 * Carries out the exits of the result dialogs and works their button locks. Leaving replaces the
 * scene at once, while a replay is handed to the scheduler and runs in a later frame than the one
 * that asked. Neither holds on to the dialog.
 */
#include "game/level/ResultExits.h"

#include "engine/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/TransitionFade.h"
#include "game/level/GameScene.h"
#include "game/level/SceneFlow.h"

using namespace engine;

namespace result_exits {

namespace {
// The timer's owner: replays belong to no node, since the node that asks goes with the scene.
const char kReplayOwner = 0;
}  // namespace

void leaveToWorldMap(const WorldMapEntry& entry) {
    Scene* map = scene_flow::createWorldMapScene(entry);
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, map));
}

void replayNextFrame(int level) {
    Director* director = Director::getInstance();
    unsigned asked = director->getTotalFrames();
    director->getScheduler()->schedule(
        &kReplayOwner, "replay",
        [director, asked, level](float) {
            // The timer may fire within the frame that asked, and that call is skipped. Asked at
            // frame 900, it waits through 900 and acts at 901.
            if (director->getTotalFrames() == asked) return;
            // Unscheduled before either way out below, so the repeating timer acts once.
            director->getScheduler()->unschedule(&kReplayOwner, "replay");
            // The level scene has gone some other way meanwhile: nothing to replay.
            GameScene* scene = GameScene::getRunningGameScene();
            if (!scene || scene->level != level) return;
            scene->restart();
        },
        0, Scheduler::REPEAT_FOREVER, 0, false);
}

void dim(std::initializer_list<ui::Widget*> buttons) {
    for (ui::Widget* b : buttons) {
        if (!b) continue;
        b->setBright(false);
        b->setTouchEnabled(false);
    }
}

void brighten(std::initializer_list<ui::Widget*> buttons) {
    for (ui::Widget* b : buttons) {
        if (!b) continue;
        b->setBright(true);
        b->setTouchEnabled(true);
    }
}

bool levelHasE50Target() {
    GameScene* scene = GameScene::getRunningGameScene();
    // The key alone decides, even with a count of 0.
    return scene && scene->collected.count("e50") > 0;
}

}  // namespace result_exits
