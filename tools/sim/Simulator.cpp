/*
 * Drives the game by script: each command is checked, turned into a call on the game or the
 * harness, and answered with an error text or nothing. Input such as swaps, taps and presses goes
 * through simulated touches at screen positions, while time passes only when frames are run, as
 * starting, settling and waiting do. A session begins either with the full launch or directly with
 * a level, and board commands need a running level. Results are not returned by the commands that
 * act; a script reads them with a dump, usually after settling.
 */
#include "Simulator.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <cstdlib>

#include "SimDump.h"
#include "engine/Director.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/TransitionFade.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameHooks.h"
#include "game/app/SceneProbe.h"
#include "game/board/MapLayer.h"
#include "game/level/GameScene.h"
#include "game/services/GameFiles.h"
#include "game/world/LevelSelectScene.h"

using namespace engine;

namespace {
// Succeeds only if the whole text is a number, so "12x" fails because parsing stops at the x.
// Empty text is refused first: strtol would consume nothing, leave `end` on the terminator and
// pass it as 0. `out` may be overwritten even on failure.
bool toInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return *end == '\0';
}
// Follows the same rule as toInt, but also takes fractions and exponents, such as 1.5 or 2e1.
bool toDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0';
}
// Longest a settle may run, in virtual seconds.
constexpr double kSettleLimit = 120.0;
// Splash (3 s), title (100 frames) and the 1 s fade take under 6 s; past this the hand-over failed.
constexpr double kStartLimit = 20.0;

// The scene the title handed over to runs: the first level or the world map.
bool handedOver() {
    // While another scene is pending the hand-over is not complete. The parent comparison then
    // makes sure that the level or map found belongs to the scene on stage.
    Director* d = Director::getInstance();
    Scene* running = d->getRunningScene();
    if (!running || d->hasPendingScene()) return false;
    GameScene* level = GameScene::getRunningGameScene();
    LevelSelectScene* map = LevelSelectScene::getInstance();
    return (level && level->getParent() == running) || (map && map->getParent() == running);
}
}  // namespace

Simulator::Simulator(const Options& options, std::ostream& out) : _out(out) {
    Harness::Options h;
    h.assetRoot = options.assets;
    h.writablePath = options.profileDir;
    h.seed = options.seed;
    h.now = options.now;
    h.render = options.render;
    // Nothing here reads the quads back; counting the batches is enough.
    h.keepQuads = false;
    _harness = std::make_unique<Harness>(h);
    game_files::setUp();
    game_hooks::install();
}

// Defined here because the header only forward-declares AppDelegate, and unique_ptr needs the
// complete type to delete it.
Simulator::~Simulator() = default;

std::optional<std::string> Simulator::startGame() {
    // Refuses a second start, and also a start after `level` or `map` has put a scene on stage.
    // `_app` stays set even if the launch fails below, so only restart() clears the way for
    // another attempt.
    if (_app || Director::getInstance()->getRunningScene()) return std::string("start must come first");
    // The desktop's own launch: files, view settings, the launch advertisement, the splash.
    _app = std::make_unique<AppDelegate>();
    if (!_app->applicationDidFinishLaunching()) return std::string("the game did not launch");
    // At 60 frames a virtual second this allows 1200 frames. The condition is tested before each
    // frame, so the loop ends as soon as the hand-over is seen, and the test after it tells
    // success from running out.
    long frames = static_cast<long>(kStartLimit * 60);
    for (long i = 0; i < frames && !handedOver(); ++i)
        _harness->frame();
    if (!handedOver()) return std::string("the title did not hand over");
    return std::nullopt;
}

void Simulator::quit() {
    // A session that entered through `level` or `map` has no app delegate, so nothing is closed or
    // saved for it.
    if (!_app) return;
    // As the desktop's window closes: the scene leaves the stage first (an open start
    // dialog gives back what it bought), then the game saves.
    Director::getInstance()->end();
    _harness->frame();
    _app->applicationWillTerminate();
}

void Simulator::restart() {
    // The app is destroyed before the harness restarts. The host call index has to return to 0
    // with them: left at 40, it would keep the first 40 calls of the new session out of the dumps.
    _app.reset();
    _harness->restart();
    _hostCallsSeen = 0;
}

MapLayer* Simulator::board() const {
    return GameScene::runningBoard();
}

// The centre is computed in the board node's own coordinates and converted to world space, so it
// follows wherever that node stands. Without a board the result is just a zero point, which is why
// swap and tapCell check for the board first.
Vec2 Simulator::cellOnScreen(int row, int col) const {
    MapLayer* b = board();
    return b ? b->mapNode->convertToWorldSpace(board::cellCentre(row, col)) : Vec2();
}

std::optional<std::string> Simulator::startLevel(int level, const std::string& mapFile) {
    // Set on every call and before the scene is built, so each start replaces the override left by
    // the one before.
    MapLayer::setMapFileOverride(mapFile);
    Director* d = Director::getInstance();
    Scene* scene = GameScene::createScene(level);
    // A scene already on stage is replaced through a one-second fade; the first scene of a session
    // runs at once.
    if (d->getRunningScene())
        d->replaceScene(TransitionFade::create(1.0f, scene));
    else
        d->runWithScene(scene);
    // The level is ready once its scene runs (the fade has finished).
    for (int i = 0; i < 180 && d->getRunningScene() != scene; ++i)
        _harness->frame();
    _harness->frame();
    if (!GameScene::getRunningGameScene()) return "level " + std::to_string(level) + " could not be built";
    return std::nullopt;
}

// Success means only that the drag was sent. Whether the board kept the swap shows in a later
// dump.
std::optional<std::string> Simulator::swap(int r1, int c1, int r2, int c2) {
    if (!board()) return std::string("no board: start a level first");
    if (!board::onGrid(r1, c1) || !board::onGrid(r2, c2)) return std::string("cell off the board");
    _harness->drag(cellOnScreen(r1, c1), cellOnScreen(r2, c2));
    return std::nullopt;
}

std::optional<std::string> Simulator::tapCell(int row, int col) {
    if (!board()) return std::string("no board: start a level first");
    if (!board::onGrid(row, col)) return std::string("cell off the board");
    _harness->tap(cellOnScreen(row, col));
    return std::nullopt;
}

std::optional<std::string> Simulator::press(const std::string& path) {
    // The widget is looked up at this moment without waiting. Since an error ends the script, a
    // button that appears later needs a `wait` or `settle` before the press.
    Node* node = scene_probe::findWidget(path);
    if (!node) return "no visible widget \"" + path + "\"";
    _harness->tap(node->convertToWorldSpaceAR(Vec2()));
    return std::nullopt;
}

void Simulator::settle() {
    // The limit comes to 7200 frames, and reaching it is not reported as an error. Both exits are
    // tested before a frame is run, so a board that is already at rest costs no time.
    long frames = static_cast<long>(kSettleLimit * 60);
    for (long i = 0; i < frames; ++i) {
        MapLayer* b = board();
        GameScene* scene = GameScene::getRunningGameScene();
        // A finished level counts as settled once its result has opened, whether or not the board
        // takes touches again.
        if (scene && scene->finished && scene->resultOpened) return;
        // A board can still accept touches while its replacement is already pending, so that case
        // keeps running.
        if (b && b->canTouchMap() && !Director::getInstance()->hasPendingScene()) return;
        _harness->frame();
    }
}

void Simulator::dump() {
    _out << dumpGameState(*_harness, _hostCallsSeen) << "\n";
    _out.flush();
}

void Simulator::stats() {
    // The reset after printing makes each report cover only the frames since the previous one.
    _out << _harness->frameStats().summary().json() << "\n";
    _out.flush();
    _harness->frameStats().reset();
}

std::optional<std::string> Simulator::run(const SimCommand& c) {
    auto argsAre = [&](size_t n) { return c.args.size() == n; };
    std::vector<long> n;
    // Parses exactly `count` integers into `n`. On failure `n` may be short, so the branches index
    // it only after a true result.
    auto ints = [&](size_t count) {
        n.clear();
        if (c.args.size() != count) return false;
        for (const auto& a : c.args) {
            long v;
            if (!toInt(a, v)) return false;
            n.push_back(v);
        }
        return true;
    };
    if (c.name == "start") {
        if (!argsAre(0)) return std::string("usage: start");
        return startGame();
    }
    if (c.name == "level") {
        if (!ints(1)) return std::string("usage: level N");
        return startLevel(static_cast<int>(n[0]), "");
    }
    if (c.name == "map") {
        // The default level stays unless a second argument is given, as toInt is called only when
        // there are two.
        long level = 7;
        if (c.args.empty() || c.args.size() > 2 || (c.args.size() == 2 && !toInt(c.args[1], level)))
            return std::string("usage: map PATH [N]");
        std::string map = FileUtils::getInstance()->resolveUserPath(c.args[0]);
        if (map.empty()) return "no map \"" + c.args[0] + "\" in the current directory or the assets";
        return startLevel(static_cast<int>(level), map);
    }
    if (c.name == "seed") {
        if (!ints(1)) return std::string("usage: seed N");
        // Two generators are seeded, and both are needed for a repeatable run. The engine's takes
        // 32 bits, so where long has 64, a seed of 4294967297 reaches it as 1.
        ProcessRandom::lockSeed(n[0]);
        RandomEngine::getInstance().seed(static_cast<uint32_t>(n[0]));
        return std::nullopt;
    }
    if (c.name == "swap") {
        if (!ints(4)) return std::string("usage: swap R1 C1 R2 C2");
        return swap(int(n[0]), int(n[1]), int(n[2]), int(n[3]));
    }
    if (c.name == "tap") {
        if (!ints(2)) return std::string("usage: tap R C");
        return tapCell(int(n[0]), int(n[1]));
    }
    if (c.name == "touch") {
        double x, y;
        if (!argsAre(2) || !toDouble(c.args[0], x) || !toDouble(c.args[1], y))
            return std::string("usage: touch X Y");
        // The numbers are passed on unchanged, in the same coordinates that cellOnScreen produces
        // for taps.
        _harness->tap(Vec2(float(x), float(y)));
        return std::nullopt;
    }
    if (c.name == "press") {
        if (!argsAre(1)) return std::string("usage: press NAME[/CHILD...]");
        return press(c.args[0]);
    }
    if (c.name == "back") {
        if (!argsAre(0)) return std::string("usage: back");
        _harness->back();
        return std::nullopt;
    }
    if (c.name == "wait") {
        double s;
        if (!argsAre(1) || !toDouble(c.args[0], s) || s < 0) return std::string("usage: wait S");
        _harness->advance(s);
        return std::nullopt;
    }
    if (c.name == "settle") {
        if (!argsAre(0)) return std::string("usage: settle");
        settle();
        return std::nullopt;
    }
    if (c.name == "clock") {
        long s;
        // The size test keeps a lone "+" out, and the sign is cut off before parsing, so "+3600"
        // gives 3600. Because toInt accepts a minus sign, "+-5" parses and is refused by the last
        // test.
        if (!argsAre(1) || c.args[0].size() < 2 || c.args[0][0] != '+' || !toInt(c.args[0].substr(1), s) ||
            s < 0)
            return std::string("usage: clock +S");
        _harness->clock().advance(s);
        return std::nullopt;
    }
    if (c.name == "dump") {
        if (!argsAre(0)) return std::string("usage: dump");
        dump();
        return std::nullopt;
    }
    if (c.name == "stats") {
        if (!argsAre(0)) return std::string("usage: stats");
        stats();
        return std::nullopt;
    }
    if (c.name == "render") {
        if (!argsAre(1) || (c.args[0] != "on" && c.args[0] != "off"))
            return std::string("usage: render on|off");
        Director::getInstance()->setRenderingEnabled(c.args[0] == "on");
        return std::nullopt;
    }
    // Every branch above returns, so only a name that matched none of them arrives here. A new
    // command must return as well.
    return "unknown command \"" + c.name + "\"";
}
