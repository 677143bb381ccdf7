#include "ModelPlay.h"

#include <random>
#include <set>
#include <sstream>

#include "Policy.h"
#include "game/level/GuideLayer.h"
#include "game/level/LevelProgress.h"

using namespace board;

namespace {
// A play that has not ended after this many swaps is stuck.
constexpr int kMaxSwaps = 2000;
// More than the three at which the game points at the extra-moves item.
constexpr int kMovesInHand = 4;

// The level as the level scene keeps it: what the board reports lands in the same counters.
class ModelLevel : public BoardReferee, public LevelProgress {
public:
    bool resultOpened = false;

    void handle(BoardRules& rules, const BoardEvent& e) override {
        switch (e.kind) {
            case BoardEvent::PIECE_REMOVED:
                collect('e', e.id);
                score += kPiecePoints;
                break;
            case BoardEvent::OBSTACLE_REMOVED:
                collect('o', e.id);
                break;
            case BoardEvent::MOVE_USED:
            case BoardEvent::BONUS_MOVE_CONVERTED:
                movesUsed += 1;
                break;
            case BoardEvent::SETTLED:
                switch (settle()) {
                    case Verdict::WON:
                        win(rules.levelState);
                        break;
                    case Verdict::OUT_OF_MOVES:
                        runOutOfMoves(rules.levelState);
                        break;
                    default:
                        break;
                }
                break;
            case BoardEvent::BONUS_ENDED:
                resultOpened = true;
                break;
            default:
                break;
        }
    }
    int movesLeft() const override { return movesTotal - movesUsed; }
    bool levelFinished() const override { return finished; }
    bool targetsMet() const override { return isTargetFinish(); }
};

std::string swapCommand(const BotSwap& s) {
    std::ostringstream out;
    out << "swap " << s.a.row << ' ' << s.a.col << ' ' << s.b.row << ' ' << s.b.col;
    return out.str();
}
}  // namespace

const LevelModel* ModelPlayer::model(int level, std::string& problem) {
    auto& slot = _models[level];
    if (!slot) slot = _levelStart(level, problem);
    return slot.get();
}

PlayResult ModelPlayer::play(int level, long seed, std::vector<std::string>* trace) {
    PlayResult r;
    r.level = level;
    r.seed = seed;
    auto write = [&](const std::string& line) {
        if (trace) trace->push_back(line);
    };
    const LevelModel* start = model(level, r.problem);
    if (!start) {
        _models.erase(level);  // the next play tries again
        return r;
    }
    write("seed " + std::to_string(seed));
    write(_options.mapFile.empty() ? "level " + std::to_string(level)
                                   : "map " + _options.mapFile + " " + std::to_string(level));
    BoardRules board = start->board;
    ModelLevel scene;
    scene.start(start->moves, start->targets);
    board.setReferee(&scene);
    board.state.random.reseed(seed);
    // The board draws from the game's random source, which the level scene's decorations
    // draw from first.
    for (long i = 0; i < start->drawsBeforePlay; ++i)
        board.state.random.next();
    std::mt19937 rng(static_cast<uint32_t>(seed));
    std::set<BotSwap> refused;
    // A level's tutorial picture takes the first touch: that swap never reaches the board.
    bool tutorialOpen = GuideLayer::layoutOf(level) != nullptr;
    for (int swaps = 0; swaps < kMaxSwaps; ++swaps) {
        if (scene.finished && scene.resultOpened) {
            r.decided = true;
            r.won = board.levelState == LevelState::TARGETS_MET;
            r.stars = r.won ? scene.stars : 0;
            r.score = scene.score;
            r.movesLeft = r.won ? scene.movesTotal - r.movesUsed : 0;
            r.targetsLeft = scene.remainingTotal();
            r.board = boardText(board.state);
            return r;
        }
        if (!scene.finished && board.levelState == LevelState::OUT_OF_MOVES) {
            // Out of moves: the bot buys nothing, so it declines the extra moves.
            for (const char* line : {"wait 1.2", "press GiftLayer/bt_close", "wait 1.5"})
                write(line);
            if (scene.lose(board.levelState) == LevelProgress::Verdict::WON) {
                scene.win(board.levelState);
                board.endOfLevelBonus();
                board.runToEnd();
            } else {
                scene.resultOpened = true;
            }
            continue;
        }
        if (scene.finished || scene.movesUsed >= scene.movesTotal) {
            r.problem = "the level stopped before its result";
            return r;
        }
        std::optional<BotSwap> s = chooseSwap(board.state, scene, rng, refused);
        if (!s) {
            r.problem = "no swap possible after " + std::to_string(r.movesUsed) + " moves";
            return r;
        }
        int usedBefore = scene.movesUsed;
        if (_options.moves > 0) {
            if (usedBefore >= _options.moves) {
                r.decided = true;
                r.targetsLeft = scene.remainingTotal();
                return r;
            }
            // A few moves in hand at every swap: the level never runs out, and the bonus of
            // spare moves stays short. Nothing on the board depends on the count.
            scene.movesTotal = usedBefore + kMovesInHand;
        }
        write(swapCommand(*s));
        write("settle");
        if (tutorialOpen) {
            tutorialOpen = false;
            refused.insert(*s);
            continue;
        }
        board.moveElemet(s->a.row, s->a.col, s->b.row, s->b.col);
        board.runToEnd();
        if (scene.movesUsed == usedBefore && !scene.finished) {
            refused.insert(*s);
        } else {
            refused.clear();
            r.movesUsed += 1;
        }
    }
    r.problem = "the level did not end";
    return r;
}
