/*
 * Passes each host call to the logging base class, then also answers askExit with a dialog on the
 * running scene.
 */
#include "game/app/DesktopHost.h"

#include "engine/Director.h"
#include "engine/platform/HostNatives.h"
#include "engine/scene/Scene.h"
#include "game/services/ZOrders.h"
#include "game/ui/TipLayer.h"

void DesktopHost::callStaticVoid(const std::string& method, const std::string& signature,
                                 const std::vector<engine::HostArg>& args) {
    engine::LoggingHostBridge::callStaticVoid(method, signature, args);
    if (method == "askExit") askExit();
}

void DesktopHost::askExit() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The weak pointer reads null once the dialog is gone, so repeated requests add no second
    // dialog while a later one can open again.
    if (!scene || _exitDialog) return;
    TipLayer* dialog = TipLayer::create(
        kExitQuestion, [] { engine::host_natives::exit(); }, nullptr);
    if (!dialog) return;
    scene->addChild(dialog, z_order::kAboveDialogs);
    _exitDialog = dialog;
}
