// libFuzzer target: any bytes through the layout reader, and when they make a
// tree and a timeline, a few steps of the timeline on that tree. Nothing may
// crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/LayoutLoader.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The director comes first: its start drains the autorelease pool.
    static bool ready =
        (engine::setLogSink([](const std::string&) {}), engine::Director::getInstance(), true);
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::Widget* root = engine::LayoutLoader::createNodeFromText(text, "fuzz.csb");
    engine::ui::ActionTimeline* timeline = engine::LayoutLoader::createTimelineFromText(text, "fuzz.csb");
    if (root && timeline) {
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
        for (int i = 0; i < 4; ++i)
            timeline->step(0.25f);
        root->stopAllActions();
    }
    // Pictures named by the input are never found; forget them so memory stays flat.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
