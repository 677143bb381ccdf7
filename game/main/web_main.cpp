// The browser binary: the page's file system holds the packed assets under
// /assets (preloaded) and the profile under /profile (IDBFS, the browser's
// storage). main loads the stored profile, then starts the game; every
// complete profile write is saved back to the browser's storage.
#include <emscripten/emscripten.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/StorageSync.h"
#include "engine/platform/web/WebApp.h"
#include "game/app/AppDelegate.h"
#include "game/main/web_debug.h"

namespace {
constexpr const char* kProfileDir = "/profile/";
}  // namespace

extern "C" {

// Called by the page once the stored profile is in /profile.
EMSCRIPTEN_KEEPALIVE void berrytrek_start() {
    engine::FileUtils::getInstance()->setWritablePath(kProfileDir);
    engine::setStorageSyncHook([] { EM_ASM(Module.berrytrekSaveProfile()); });
    static AppDelegate app;
    engine::WebOptions options;
    options.assetRoot = "/assets";
    if (!engine::runWeb(app, options)) {
        engine::log("web: the game did not start");
        EM_ASM(Module.berrytrekFailed &&
               Module.berrytrekFailed("The game could not start: WebGL is not available."));
    }
}

}  // extern "C"

int main() {
    EM_ASM({
        FS.mkdir('/profile');
        FS.mount(IDBFS, {}, '/profile');
        // Reads the stored profile in; the game starts only after that, so it never writes over it.
        FS.syncfs(
            true, function(err) {
                if (err) console.log('web: the stored profile could not be read: ' + err);
                Module.berrytrekLoadedProfile();
                Module.ccall('berrytrek_start', null, [], []);
            });
    });
    return 0;
}
