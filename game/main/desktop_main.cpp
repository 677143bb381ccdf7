// The desktop binary. Until the game's own application delegate exists it
// runs the engine demo.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/demo/DemoApp.h"
#include "engine/platform/sdl2/DesktopApp.h"
#include "game/main/desktop_layout_preview.h"

namespace {

// The assets directory: next to the binary when installed, or the source tree's from the build tree.
std::string findAssets() {
    namespace fs = std::filesystem;
    char* base = SDL_GetBasePath();
    fs::path exe = base ? fs::path(base) : fs::current_path();
    SDL_free(base);
    for (const fs::path& candidate :
         {exe / "assets", exe / ".." / ".." / "assets", fs::current_path() / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate).string();
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string layout, backdrop;
    if (!takeLayoutPreviewOptions(argc, argv, layout, backdrop)) return 2;
    engine::DesktopOptions options;
    if (!engine::parseDesktopOptions(argc, argv, options)) return 2;
    if (options.assetRoot.empty()) options.assetRoot = findAssets();
    if (options.assetRoot.empty()) engine::log("desktop: no assets directory found; pass --assets DIR");
    if (!layout.empty()) {
        LayoutPreviewApp preview(layout, backdrop);
        return engine::runDesktop(preview, options);
    }
    engine::demo::DemoApp app;
    return engine::runDesktop(app, options);
}
