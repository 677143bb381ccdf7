// Whole plays of real levels through the level scene: after every move the nodes show exactly
// the board the rules hold, every piece at rest on its cell.
#include <gtest/gtest.h>

#include "LevelStage.h"
#include "engine/base/Random.h"
#include "game/board/MoveEvaluation.h"

using namespace board;

namespace {
class BoardPlay : public LevelStage {
protected:
    void openLevel(int level, long seed) {
        engine::ProcessRandom::lockSeed(seed);
        engine::Director::getInstance()->runWithScene(GameScene::createScene(level));
        env.harness.frame();
        scene = GameScene::getRunningGameScene();
        ASSERT_NE(scene, nullptr);
    }
    ~BoardPlay() override { engine::ProcessRandom::unlockSeed(); }

    // A cell as its nodes show it, in the board text's tokens.
    static std::string shown(const MapLayer& b, int cell) {
        const EliminateElement* e = b.elementGrid[cell];
        std::string t = !e                         ? "."
                        : !e->hasSprite()          ? "0"
                        : e->effect == COLOUR_BOMB ? "B"
                        : e->canBeCollected        ? "C"
                                                   : std::to_string(e->id);
        if (e && e->hasSprite() && !e->canBeCollected && e->effect != COLOUR_BOMB)
            t += e->effect == COLUMN_LINE ? "|"
                 : e->effect == ROW_LINE  ? "-"
                 : e->effect == AREA_BOMB ? "*"
                                          : "";
        for (const Obstruction* o : b.obstructionGrid[cell])
            t += "[" + std::to_string(o->id) + "]";
        return t;
    }
    static std::string held(const MapLayer& b, int cell) {
        std::string t = pieceToken(b.rules.state, cell / kCols, cell % kCols);
        for (const Obstacle& o : b.rules.state.stacks[cell])
            t += "[" + std::to_string(o.id) + "]";
        return t;
    }
    void expectNodesShowTheRules(const std::string& when) {
        const MapLayer& b = *scene->mapLayer;
        for (int cell = 0; cell < kCells; ++cell) {
            ASSERT_EQ(shown(b, cell), held(b, cell)) << when << ", cell " << cell;
            if (const EliminateElement* e = b.elementGrid[cell]) {
                EXPECT_EQ(e->uid, b.rules.state.pieces[cell].uid) << when << ", cell " << cell;
                if (e->hasSprite()) {
                    EXPECT_EQ(e->getPosition(), cellCentre(cell / kCols, cell % kCols))
                        << when << ", cell " << cell;
                }
            }
        }
    }
};
}  // namespace

TEST_F(BoardPlay, TheNodesShowTheRulesBoardAfterEveryMove) {
    // Collectors, warp gates, monsters, colour changers and creators between them.
    int moves = 0;
    for (int level : {25, 30, 35, 37, 43}) {
        openLevel(level, level);
        MapLayer* board = scene->mapLayer;
        for (int move = 0; move < 12 && !scene->finished; ++move) {
            const GridState now = board->gridState();
            std::optional<Swap> kept;
            for (const Swap& s : board->movablePairs())
                if (!kept && evaluateSwap(swappedGrid(now, s), s).kept()) kept = s;
            if (!kept) break;
            board->moveElemet(kept->a.row, kept->a.col, kept->b.row, kept->b.col);
            ++moves;
            for (int i = 0; i < 60 * 60 && !(scene->finished ? scene->resultOpened : board->canTouchMap());
                 ++i)
                env.harness.frame();
            // The last steps of a fall and a landing bounce end after the rules rest.
            env.harness.advance(2.0);
            expectNodesShowTheRules("level " + std::to_string(level) + " move " + std::to_string(move));
        }
    }
    EXPECT_GT(moves, 40);
}
