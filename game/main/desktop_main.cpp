// The desktop binary: the game in a window with the desktop host; with
// --layout, a preview of one layout file; with --level or --map, straight into a level.
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/sdl2/DesktopApp.h"
#include "game/app/AppDelegate.h"
#include "game/app/DesktopHost.h"
#include "game/main/desktop_layout_preview.h"
#include "game/main/desktop_level_jump.h"
#include "game/main/desktop_scripted_input.h"

namespace {

namespace fs = std::filesystem;

std::string firstDirectory(std::initializer_list<fs::path> candidates) {
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate).string();
    }
    return {};
}

fs::path executableDir() {
    char* base = SDL_GetBasePath();
    fs::path exe = base ? fs::path(base) : fs::current_path();
    SDL_free(base);
    return exe;
}

// The plain assets (for previews): next to the binary when installed, or the source tree's from the build
// tree.
std::string findPlainAssets() {
    fs::path exe = executableDir();
    return firstDirectory({exe / "assets", exe / ".." / ".." / "assets", fs::current_path() / "assets"});
}

// The packed (enciphered) store the game reads: the build tree's, or one next to the binary when installed.
std::string findPackedAssets() {
    return firstDirectory({fs::path(BERRYTREK_PACKED_ASSETS_DIR), executableDir() / "assets_packed"});
}

}  // namespace

int main(int argc, char** argv) {
    std::string layout, backdrop, mapFile;
    int level = 0;
    ScriptedInput input;
    bool worldMap = false;
    engine::DesktopOptions options;
    engine::CommandLine line("berrytrek");
    addLevelJumpOptions(line, level, mapFile, worldMap);
    addLayoutPreviewOptions(line, layout, backdrop);
    addScriptedInputOptions(line, input);
    engine::addDesktopOptions(line, options);
    if (int exitCode = 0; !line.read(argc, argv, exitCode)) return exitCode;
    if (!options.assetRoot.empty()) {
        options.assetRoot = engine::FileUtils::getInstance()->resolveUserPath(
            options.assetRoot, engine::FileUtils::PathKind::DIRECTORY);
        if (options.assetRoot.empty()) return 2;
    }
    if (!layout.empty()) {
        if (options.assetRoot.empty()) options.assetRoot = findPlainAssets();
        if (options.assetRoot.empty()) engine::log("desktop: no assets directory found; pass --assets DIR");
        LayoutPreviewApp preview(layout, backdrop);
        return engine::runDesktop(preview, options);
    }
    if (options.assetRoot.empty()) options.assetRoot = findPackedAssets();
    if (options.assetRoot.empty())
        engine::log("desktop: no packed assets found; build first or pass --assets DIR");
    DesktopHost host;
    engine::installHostBridge(&host);
    LevelJumpApp jump(level, mapFile, worldMap, input);
    AppDelegate plain;
    int status = engine::runDesktop(level > 0 ? static_cast<AppDelegate&>(jump) : plain, options);
    engine::installHostBridge(nullptr);
    if (jump.mapUnreadable()) {
        std::string what =
            mapFile.empty() ? "the map of level " + std::to_string(level) : "the map \"" + mapFile + "\"";
        std::cerr << "berrytrek: " << what << " cannot be read (see above); there is no level to play\n";
        return 2;
    }
    return status;
}
