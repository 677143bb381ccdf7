#include "BotPlay.h"

#include <ostream>
#include <random>
#include <set>
#include <sstream>

#include "../sim/SimScript.h"
#include "../sim/Simulator.h"
#include "ModelPlay.h"
#include "Policy.h"
#include "engine/Director.h"
#include "engine/base/Random.h"
#include "game/board/BoardText.h"
#include "game/board/MapLayer.h"
#include "game/data/DTCfgFile.h"
#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"

namespace {
// A play that has not ended after this many commands is stuck.
constexpr int kMaxCommands = 4000;
// More than the three at which the game points at the extra-moves item.
constexpr int kMovesInHand = 4;
}  // namespace

BotPlayer::BotPlayer(const BotOptions& options) : _options(options) {
    Simulator::Options o;
    o.assets = options.assets;
    o.render = options.render;
    _sim = std::make_unique<Simulator>(o, _discard);
    _model = std::make_unique<ModelPlayer>(
        options, [this](int level, std::string& problem) { return levelStart(level, problem); });
    // Nothing here asks for the frame figures.
    engine::Director::getInstance()->setFrameTimingEnabled(false);
}

BotPlayer::~BotPlayer() = default;

bool BotPlayer::run(const std::string& line, PlayResult& r) {
    std::istringstream in(line);
    int number = 0;
    SimCommand c;
    readSimCommand(in, number, c);
    return run(c, line, r);
}

bool BotPlayer::run(const SimCommand& c, const std::string& line, PlayResult& r) {
    ++_commands;
    if (_trace) _trace->push_back(line);
    if (auto error = _sim->run(c)) {
        r.problem = line + ": " + *error;
        return false;
    }
    return true;
}

bool BotPlayer::startLevel(int level, PlayResult& r) {
    if (_options.mapFile.empty()) return run("level " + std::to_string(level), r);
    // Built by hand: a path may hold spaces, which a script line would split.
    SimCommand map{0, "map", {_options.mapFile, std::to_string(level)}};
    return run(map, "map " + _options.mapFile + " " + std::to_string(level), r);
}

PlayResult BotPlayer::play(int level, long seed, std::vector<std::string>* trace) {
    return _options.throughGame ? playThroughGame(level, seed, trace) : _model->play(level, seed, trace);
}

bool BotPlayer::begin(int level, long seed, PlayResult& r) {
    // Each play starts from a fresh profile, as a replay in a new simulator does.
    _sim->restart();
    TTDataManager::destroyInstance();
    DTCfgFile::destroyDefault();
    _commands = 0;
    r.level = level;
    r.seed = seed;
    return run("seed " + std::to_string(seed), r) && startLevel(level, r);
}

std::unique_ptr<LevelModel> BotPlayer::levelStart(int level, std::string& problem) {
    PlayResult r;
    _trace = nullptr;
    GameScene* scene = begin(level, 1, r) ? GameScene::getRunningGameScene() : nullptr;
    MapLayer* board = scene ? GameScene::runningBoard() : nullptr;
    if (!board) {
        problem = r.problem.empty() ? "the level scene did not start" : r.problem;
        return nullptr;
    }
    auto start = std::make_unique<LevelModel>();
    start->board = board->rules;
    start->board.setReferee(nullptr);  // its level scene goes with the next start
    start->moves = scene->movesTotal;
    start->targets = scene->targets;
    start->drawsBeforePlay = engine::ProcessRandom::drawsSinceSeed();
    return start;
}

PlayResult BotPlayer::playThroughGame(int level, long seed, std::vector<std::string>* trace) {
    _trace = trace;
    PlayResult r;
    if (!begin(level, seed, r)) return r;
    std::mt19937 rng(static_cast<uint32_t>(seed));
    std::set<BotSwap> refused;
    while (_commands < kMaxCommands) {
        GameScene* scene = GameScene::getRunningGameScene();
        MapLayer* board = GameScene::runningBoard();
        if (!scene || !board) {
            r.problem = "the level scene is gone";
            return r;
        }
        bool ok = true;
        if (scene->finished && scene->resultOpened) {
            r.decided = true;
            // The game's own verdict: a win leaves the board in state 1, a loss in 3.
            r.won = board->levelState == LevelState::TARGETS_MET;
            r.stars = r.won ? scene->stars : 0;
            r.score = scene->score;
            r.movesLeft = r.won ? scene->movesTotal - r.movesUsed : 0;
            r.targetsLeft = scene->remainingTotal();
            r.board = boardText(*board);
            return r;
        }
        if (!scene->finished && board->levelState == LevelState::OUT_OF_MOVES) {
            // Out of moves: the bot buys nothing, so it declines the extra moves.
            ok = run("wait 1.2", r) && run("press GiftLayer/bt_close", r) && run("wait 1.5", r);
        } else if (scene->finished || scene->movesUsed >= scene->movesTotal) {
            ok = run("wait 0.5", r);
        } else {
            std::optional<BotSwap> s = chooseSwap(board->rules.state, *scene, rng, refused);
            if (!s) {
                r.problem = "no swap possible after " + std::to_string(r.movesUsed) + " moves";
                return r;
            }
            int usedBefore = scene->movesUsed;
            if (_options.moves > 0) {
                if (usedBefore >= _options.moves) {
                    r.decided = true;
                    r.targetsLeft = scene->remainingTotal();
                    return r;
                }
                // A few moves in hand at every swap: the level never runs out, and the bonus of
                // spare moves stays short. Nothing on the board depends on the count.
                scene->movesTotal = usedBefore + kMovesInHand;
            }
            std::ostringstream swap;
            swap << "swap " << s->a.row << ' ' << s->a.col << ' ' << s->b.row << ' ' << s->b.col;
            ok = run(swap.str(), r) && run("settle", r);
            if (scene->movesUsed == usedBefore && !scene->finished) {
                refused.insert(*s);
            } else {
                refused.clear();
                r.movesUsed += 1;
            }
        }
        if (!ok) return r;
    }
    r.problem = "the level did not end";
    return r;
}

std::string resultJson(const PlayResult& r) {
    std::ostringstream out;
    out << "{\"level\":" << r.level << ",\"seed\":" << r.seed << ",\"won\":" << (r.won ? "true" : "false")
        << ",\"stars\":" << r.stars << ",\"score\":" << r.score << ",\"movesUsed\":" << r.movesUsed << "}";
    return out.str();
}
