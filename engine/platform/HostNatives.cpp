/*
 * Routes host callbacks into the game: the back key goes to a replaceable handler held in a
 * function static, and a confirmed exit goes straight to the director.
 */
#include "engine/platform/HostNatives.h"

#include "engine/Director.h"
#include "engine/base/Log.h"

namespace engine::host_natives {

namespace {
std::function<void()>& keyBackHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void setKeyBackHandler(std::function<void()> handler) {
    keyBackHandler() = std::move(handler);
}

void keyBack() {
    if (keyBackHandler()) keyBackHandler()();
}

void exit() {
    log("host: exit confirmed, ending the director");
    Director::getInstance()->end();
}

}  // namespace engine::host_natives
