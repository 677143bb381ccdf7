// The desktop binary: the game in a window with the desktop host; with
// --layout, a preview of one layout file; with --level or --map, straight into a level.
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/sdl2/DesktopApp.h"
#include "game/app/AppDelegate.h"
#include "game/app/DesktopHost.h"
#include "game/data/LevelTargets.h"
#include "game/main/desktop_layout_preview.h"
#include "game/main/desktop_level_jump.h"
#include "game/main/desktop_map_watch.h"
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

// The bot the designer's loop runs: the build tree's, or one next to the binary when installed.
std::string findBot() {
    for (const fs::path& candidate : {fs::path(BERRYTREK_BOT_PROGRAM), executableDir() / "berrytrek-bot"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    engine::log("desktop: no berrytrek-bot found; --watch runs no verdict");
    return {};
}

// --watch: the map being edited (--map's, or the TMX source of --level N in the plain assets),
// as a full path; empty (with a line on stderr) when there is none.
std::string mapToWatch(const std::string& mapFile, int level) {
    if (level == 0) {
        std::cerr << "berrytrek: --watch needs --map FILE or --level N\n";
        return {};
    }
    std::string map = mapFile;
    if (map.empty()) {
        std::string plain = findPlainAssets();
        if (plain.empty()) {
            std::cerr << "berrytrek: --watch --level " << level << " finds no plain assets/map/ to watch\n";
            return {};
        }
        map = plain + "/" + levelMapFile(level);
    }
    return engine::FileUtils::getInstance()->resolveUserPath(map);
}

}  // namespace

int main(int argc, char** argv) {
    std::string layout, backdrop, mapFile;
    int level = 0;
    ScriptedInput input;
    bool worldMap = false, watch = false;
    engine::DesktopOptions options;
    engine::CommandLine line("berrytrek");
    addLevelJumpOptions(line, level, mapFile, worldMap);
    addLayoutPreviewOptions(line, layout, backdrop);
    addScriptedInputOptions(line, input);
    MapWatch::Options w;
    addMapWatchOptions(line, watch, w.plays);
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
    std::unique_ptr<MapWatch> watcher;
    if (watch) {
        w.map = mapToWatch(mapFile, worldMap ? 0 : level);
        if (w.map.empty()) return 2;
        w.level = level;
        w.botProgram = findBot();
        w.botAssets = options.assetRoot;
        mapFile = w.map;
        MapWatch::keepSeed();
        // A screenshot then waits for saves made while the game runs.
        options.screenshotInRealTime = true;
        watcher = std::make_unique<MapWatch>(w);
        watcher->start();
    }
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
