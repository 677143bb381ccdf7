/*
 * Turns --swap and --tap options into steps and plays them as touches in the running game. Reading
 * the command line fills the list, start() then schedules one call for each step, and play() sends
 * the touches when the time comes. Cells become screen points only at that moment, so a swap goes
 * to whichever board is running then. start() sees just the steps present when it is called, so
 * the options must have been read before.
 */
#include "game/main/desktop_scripted_input.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/event/TouchInput.h"
#include "game/board/BoardGeometry.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"

namespace {

// A finger of its own, so scripted touches never meet the mouse's.
constexpr int kFinger = 7;

void play(const ScriptedInput::Step& step) {
    static engine::TouchInput touches;
    if (!step.swap) {
        touches.began(kFinger, engine::Vec2(step.x, step.y));
        touches.ended(kFinger, engine::Vec2(step.x, step.y));
        return;
    }
    MapLayer* board = GameScene::runningBoard();
    // The step is dropped and not tried again, so its time has to leave room for the level to come
    // up.
    if (!board) {
        engine::log("desktop: --swap finds no board");
        return;
    }
    engine::Vec2 from = board->mapNode->convertToWorldSpace(board::cellCentre(step.r1, step.c1));
    engine::Vec2 to = board->mapNode->convertToWorldSpace(board::cellCentre(step.r2, step.c2));
    touches.began(kFinger, from);
    // The drag passes through points at 1/4, 1/2, 3/4 and the full way, so from x 100 to x 180 the
    // finger is reported at 120, 140, 160 and 180. All of it happens within one call, with no
    // frame in between.
    for (int i = 1; i <= 4; ++i)
        touches.moved(kFinger, from + (to - from) * (i / 4.0f));
    touches.ended(kFinger, to);
}

}  // namespace

void ScriptedInput::start() const {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (size_t i = 0; i < steps.size(); ++i) {
        // The lambda takes its own copy of the step, so it does not depend on the list later.
        // Since the steps share one target, the index gives each its own key. An interval and a
        // repeat count of 0 with a delay of step.at make it fire once.
        const Step step = steps[i];
        scheduler->schedule(
            this, "input_" + std::to_string(i), [step](float) { play(step); }, 0, 0, step.at, false);
    }
}

void addScriptedInputOptions(engine::CommandLine& line, ScriptedInput& input) {
    line.option("--seed", "N", "draw the same pieces on every run (for scripted runs)",
                [](const std::string& v) {
                    char* end = nullptr;
                    long seed = std::strtol(v.c_str(), &end, 10);
                    // Refuses an empty text, anything after the digits ("12a") and negative
                    // numbers; 0 is a valid seed.
                    if (v.empty() || *end || seed < 0) return false;
                    // Locked: the game's own seeding at a level's start keeps this one.
                    engine::ProcessRandom::lockSeed(seed);
                    // The shared generator is seeded at once too, for draws made before a level
                    // starts. The cast keeps the low 32 bits: where long has 64 bits, 4294967301
                    // seeds this generator with 5, while the lock gets the full number.
                    engine::RandomEngine::getInstance().seed(static_cast<uint32_t>(seed));
                    return true;
                });
    line.option("--swap", "R1,C1,R2,C2@S",
                "drag from board cell R1,C1 to R2,C2 at S seconds of game time (repeatable)",
                [&input](const std::string& v) {
                    ScriptedInput::Step step;
                    step.swap = true;
                    if (std::sscanf(v.c_str(), "%d,%d,%d,%d@%f", &step.r1, &step.c1, &step.r2, &step.c2,
                                    &step.at) != 5)
                        return false;
                    input.steps.push_back(step);
                    return true;
                });
    line.option("--tap", "X,Y@S", "tap the design point X,Y at S seconds of game time (repeatable)",
                [&input](const std::string& v) {
                    ScriptedInput::Step step;
                    // The step's swap stays false, which is what makes play() treat it as a tap.
                    if (std::sscanf(v.c_str(), "%f,%f@%f", &step.x, &step.y, &step.at) != 3) return false;
                    input.steps.push_back(step);
                    return true;
                });
}
