/*
 * Follows a map file and its tilesets, rebuilds the level when they are saved and runs the bot on
 * the result. start() hooks tick() into the director's scheduler, and tick() does the rest: it
 * waits for a save to settle, calls reload(), collects the bot's verdict and keeps the verdict
 * note on the running scene. _verdict holds the text that note should have, so code that changes
 * it need not touch a scene; the next ticks bring the note up to date.
 */
#include "game/main/desktop_map_watch.h"

#include <cstdlib>

#include "engine/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/io/TMXParser.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileWatcher.h"
#include "engine/scene/Scene.h"
#include "game/board/LevelMap.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"
#include "game/main/desktop_watch_notes.h"

namespace {
// Editors write a file in more than one go; the reload waits until the saving has been quiet this long.
constexpr double kQuietBeforeReload = 0.15;
constexpr float kReloadNoteSeconds = 2.5f;
}  // namespace

MapWatch::MapWatch(Options options)
    : _options(std::move(options)), _bot(_options.botProgram, _options.botAssets) {}

MapWatch::~MapWatch() {
    // The scheduled lambda holds this, so it has to go before the object does; a later tick would
    // otherwise use a destroyed MapWatch.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void MapWatch::keepSeed() {
    // A --seed is locked while the command line is read, so it is already in place here and wins
    // over the clock.
    if (engine::ProcessRandom::seedLocked()) return;
    long seed = static_cast<long>(engine::clock::current().now());
    engine::ProcessRandom::lockSeed(seed);
    engine::log("watch: every reload draws with seed %ld", seed);
}

void MapWatch::start() {
    _watcher = engine::createFileWatcher();
    watchFiles();
    engine::Director::getInstance()->getScheduler()->schedule(
        this, "map_watch", [this](float) { tick(); }, 0, engine::Scheduler::REPEAT_FOREVER, 0, false);
    startVerdict();
}

// The map and the tileset files it names: a map that cannot be read names none, so the map alone.
void MapWatch::watchFiles() {
    // Without a watcher nothing is reloaded, but tick() still runs and shows the bot's verdict.
    if (!_watcher) return;
    _watcher->watch(_options.map);
    // The parser's messages are dropped because reload() gets the error from levelMapError() and
    // shows it itself. The old sink goes back before the early return, or a broken map would leave
    // the log mute.
    engine::LogSink quiet = engine::setLogSink([](const std::string&) {});
    std::unique_ptr<engine::TMXMapInfo> info = engine::TMXParser::parseFile(_options.map);
    engine::setLogSink(quiet);
    if (!info) return;
    for (const engine::TMXTilesetInfo& tileset : info->tilesets)
        if (!tileset.sourceFile.empty()) _watcher->watch(tileset.sourceFile);
}

void MapWatch::tick() {
    engine::Director* director = engine::Director::getInstance();
    double now = director->getTotalTime();
    // A further change moves the time forward, so a burst of writes ends in one reload: changes
    // seen at 10.00 and 10.10 reload at the first tick from 10.25 on. A _savedAt of -1 means that
    // nothing is waiting.
    if (_watcher && !_watcher->changed().empty()) _savedAt = now;
    if (_savedAt >= 0 && now - _savedAt >= kQuietBeforeReload) {
        _savedAt = -1;
        reload();
    }
    if (std::optional<std::string> verdict = _bot.poll()) {
        engine::log("watch: %s", verdict->c_str());
        _verdict = *verdict;
    }
    // A scene made since (a reload, the world map and back) gets the note too.
    engine::Scene* running = director->hasPendingScene() ? nullptr : director->getRunningScene();
    // Nothing is put on a scene that is about to be replaced. Comparing with the text already
    // shown means the label is built again only when the text or the scene has changed.
    if (running && !_verdict.empty() && watch_notes::shown(running, watch_notes::Kind::VERDICT) != _verdict)
        watch_notes::show(running, watch_notes::Kind::VERDICT, _verdict);
}

void MapWatch::reload() {
    // Done before the check because the save may name other tilesets, and because a map that fails
    // the check must stay watched for the save that mends it.
    watchFiles();
    std::string error = levelMapError(_options.map);
    engine::Director* director = engine::Director::getInstance();
    if (!error.empty()) {
        engine::log("watch: the map cannot be read; the last good board stays");
        // Given no seconds, this note stays until another error replaces it or a good save brings
        // a new scene without it.
        watch_notes::show(director->getRunningScene(), watch_notes::Kind::ERROR, error);
        // Its plays read the file too: a verdict on a broken map would say nothing of the board.
        if (_bot.running()) {
            // When the bot is not running, the text is kept, as it speaks of the board that is
            // still on the screen.
            _bot.stop();
            _verdict = "bot: stopped until the map can be read";
        }
        return;
    }
    MapLayer::setMapFileOverride(_options.map);
    engine::Scene* scene = GameScene::createScene(_options.level);
    director->replaceScene(scene);
    engine::log("watch: map reloaded");
    // The note goes on the new scene, since one put on the running scene would leave with it.
    watch_notes::show(scene, watch_notes::Kind::RELOADED, "map reloaded", kReloadNoteSeconds);
    startVerdict();
}

void MapWatch::startVerdict() {
    if (_options.botProgram.empty()) return;
    // This text stands in until poll() returns the verdict; tick() puts either of them on the
    // scene.
    _verdict = _bot.start(_options.map, _options.level, _options.plays)
                   ? "bot: playing the map " + std::to_string(_options.plays) + " times..."
                   : "bot: cannot start " + _options.botProgram;
}

void addMapWatchOptions(engine::CommandLine& line, bool& watch, int& plays) {
    line.flag("--watch",
              "with --map or --level: reload the level when its map is saved, and run the bot on it",
              [&watch] { watch = true; });
    line.option("--watch-plays", "N", "the bot's plays after each reload with --watch (default 1000)",
                [&plays](const std::string& v) {
                    char* end = nullptr;
                    long n = std::strtol(v.c_str(), &end, 10);
                    plays = static_cast<int>(n);
                    return !v.empty() && *end == '\0' && n >= 1 && n <= 1000000;
                });
}
