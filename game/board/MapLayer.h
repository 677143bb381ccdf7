#pragma once
// The board layer of a level: reads the level map, builds the 11 x 11 grid of
// pieces and obstacle stacks, and runs the board game (touch, swap, match,
// specials, fall, refill, reshuffle, hints, obstacle turns, items and skills).
// Split into source files by concern: MapLayerLoad, MapLayerTouch,
// MapLayerMatch, MapLayerSpecials, MapLayerFall, MapLayerHints,
// MapLayerObstacles, MapLayerBonus, MapLayerItems.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardEvents.h"
#include "game/board/BoardGeometry.h"
#include "game/board/EliminateElement.h"
#include "game/board/LevelState.h"
#include "game/board/MoveEvaluation.h"
#include "game/board/Obstruction.h"
#include "game/data/LevelTargets.h"
#include "game/data/TTItem.h"
#include "game/services/ZOrders.h"

namespace engine {
class ClippingNode;
class Touch;
}  // namespace engine
struct LevelObject;

class MapLayer : public engine::Layer {
public:
    // Fall and turn timings.
    static constexpr float kPassTime = 0.1f;
    static constexpr float kIdleHintDelay = 3.0f;
    // Removal effects in the board's node: over the pieces, clipped to the cells.
    static constexpr int kEffectZOrder = z_order::kBoardEffect;

    // A tutorial level's guide: the pulsing cells, then the swap the hand shows.
    struct LevelGuide {
        int level;
        std::vector<board::Cell> pulse;
        board::Cell from, to;
    };
    // Null for a level without a tutorial.
    static const LevelGuide* guideFor(int level);

    // `events` hears what the board does and answers what it asks: the level scene passes
    // itself; without one the board plays in no level (BoardEvents::none()).
    static MapLayer* create(int level, BoardEvents* events = nullptr);
    using engine::Layer::init;
    virtual bool init(int level);
    ~MapLayer() override;

    // Loading (MapLayerLoad) ------------------------------------------------
    // Builds the board from the level map; false when the map is unusable.
    bool readMap();
    // The map file read for this level; tools may point a level at another file.
    static void setMapFileOverride(const std::string& path) { setLevelMapFileOverride(path); }
    static std::string mapFileForLevel(int level);
    // Whether the board of `level` can be built: its map, tile layers and tilesets read (a
    // log line says what does not). A level that fails this must not start.
    static bool mapReadable(int level);
    // Reads every picture and effect a move on this board may show or start (MapLayerPreload),
    // so no move reads a file in the middle of a frame.
    void preloadPlay() const;
    static int getRowByY(float y);
    static int getColByX(float x);
    float getMapMidX() const;
    float getMapMidY() const;
    void clearMap();
    void clearElement();
    void clearObstruction();
    bool canTouchMap() const;
    void settouhing() { touching = false; }

    // Touch and swap (MapLayerTouch) ----------------------------------------
    void touchElement(int phase, int row, int col);
    int canMoveElement(int r1, int c1, int r2, int c2) const;
    // Each pair of neighbours once (upwards, rightwards) that canMoveElement lets swap.
    std::vector<board::Swap> movablePairs() const;
    float exchange(int r1, int c1, int r2, int c2);
    void moveElemet(int r1, int c1, int r2, int c2);

    // Matching (MapLayerMatch) ---------------------------------------------
    bool judgeSameElementType(int row, int col, int type) const;
    // What the match rules read of the board now (MoveEvaluation).
    board::GridState gridState() const;
    void removeObsWhenElementEliminated(int row, int col);
    bool eliminate(int r1, int c1, int r2, int c2);
    // Whether some obstacle is marked to go in this wave.
    bool obstacleMarked() const;
    bool recursionEliminate(int r1, int c1, int r2, int c2);
    float doEliminate();

    // Specials (MapLayerSpecials) ------------------------------------------
    void effectRemoveElement(int row, int col);
    float superEffect();
    // Step 4 of eliminate: what two swapped specials do together.
    void applySwapCombination(int r1, int c1, int r2, int c2);
    // Marks the piece and, when the strike can break it, the top obstacle of a cell.
    void strikeCell(int row, int col);

    // Falling (MapLayerFall) -----------------------------------------------
    void down();
    void downOnce(int row, int col);
    // A cell the falls fill when its piece has gone: it exists, nothing or a passable obstacle on top.
    bool takesFall(int row, int col) const;
    // The cells the falls can refill from a creator, as downOnce takes its sources.
    std::array<bool, board::kCells> refillableCells() const;
    int getMaxElementStep() const { return maxElementStep; }
    int getRdElementIDCanCreate() const;
    // The id a draw of r (1 to 100) makes: the first whose summed "e_N" weights reach r, else 1.
    int elementIdForDraw(long r) const;
    float showComboWord();
    // The combo words' pictures, weakest first.
    static std::vector<std::string> comboWordPictures();
    void delayFunc(float seconds, const std::function<void()>& fn);

    // Hints and reshuffle (MapLayerHints) ----------------------------------
    bool haveEliminateStep();
    bool quickJudgeCanEliminateByMove(int r1, int c1, int r2, int c2);
    bool canReload(int row, int col) const;
    float reloadElement(bool withTip);
    void reshuffle();
    void afkCallback(float dt);
    void guideTip();
    void cancelGuideTip();

    // Items and skills (MapLayerItems) --------------------------------------
    // Uses one of the item through the item flow; once it is had, onDone runs and
    // the board arms it (STEP_5 needs no cell). False, and nothing asked or
    // consumed, while an item or skill is armed or the level is decided.
    bool useItem(TTItem item, std::function<void()> onDone, std::function<void()> onFail);
    // Arms a skill that waits for a cell (role 2); false while something is armed or the level is decided.
    bool armSkill(int skill);
    // The armed item or skill acts on a cell; a touch off the board leaves it armed.
    void itemTouch(TTItem item, int row, int col);
    void skillTouch(int skill, int row, int col);
    bool isArmed() const { return armedItem != -1 || armedSkill != -1; }
    // Targets met or the level lost: no item or skill acts any more.
    bool levelDecided() const;

    // End-of-level bonus (MapLayerBonus) ------------------------------------
    // Targets met: spare moves become line specials, everything fires, then the win.
    void endOfLevelBonus();
    bool gameWinLeftEffect();
    float leftStepEffect(int left);
    // The burst where a flying special lands (a bonus flight, a colour bomb's strike).
    void addLandingBurst(const engine::Vec2& at);

    // Obstacles (MapLayerObstacles) ----------------------------------------
    WarpGate* findWarpGate(int row, int col, WarpGate::GateType gateType) const;
    Obstruction* findStick(int row, int col, Obstruction::SpecialType type) const;
    Obstruction* topObstruction(int row, int col) const;
    float doSpecialFunc(int phase);
    // What a shovel does to a cell: marks its piece (unless a collectable) and every
    // obstacle of its stack that can break; returns how many obstacles it marked.
    int markShovelStrike(int row, int col);

    // Shared state (names used across the board's rules) --------------------
    std::array<EliminateElement*, board::kCells> elementGrid{};
    std::array<std::vector<Obstruction*>, board::kCells> obstructionGrid;
    int level = 0;
    engine::Node* mapNode = nullptr;
    engine::ClippingNode* clipNode = nullptr;
    // The cells in the stencil (pieces and collectors): what the frame goes round.
    std::array<bool, board::kCells> stencilCells{};
    std::array<unsigned char, board::kCells> effectVisited{};
    int maxElementStep = 0;
    engine::ValueMap elementProps;
    std::vector<EliminateElement*> hintElements;
    std::vector<EliminateElement*> guideElements;
    EliminateElement* guideFrom = nullptr;
    EliminateElement* guideTo = nullptr;
    int selectedRow = -1, selectedCol = -1;
    engine::Vec2 touchPos;
    bool swapDoneInTouch = false;
    bool touching = false;
    bool swapping = false;
    bool cascading = false;
    bool eliminating = false;
    bool boardBusy = false;
    bool guideShown = false;
    EliminateElement* selectedElement = nullptr;
    LevelState levelState = LevelState::PLAYING;
    int armedItem = -1;
    int armedSkill = -1;
    int comboCount = 0;
    bool nextSpawnCollectable = false;
    bool somethingMoved = false;
    // A collector takes its piece after the turn has moved on: the end of the move waits for
    // it, then the board settles again, so the piece counts and the refill's lines resolve.
    void collectionStarted() { ++collectionsInFlight; }
    void collectionLanded();

    EliminateElement* elementAt(int row, int col) const {
        return board::onGrid(row, col) ? elementGrid[board::cellIndex(row, col)] : nullptr;
    }
    BoardEvents& events() const { return *_events; }
    // Null: the board plays in no level from now on.
    void setEvents(BoardEvents* events) { _events = events ? events : &BoardEvents::none(); }
    EliminateElement* elementAt(board::Cell cell) const { return elementAt(cell.row, cell.col); }

private:
    // Loading helpers.
    void loadElements(engine::Node* stencil, const std::vector<LevelObject>& objects);
    void loadObstructionGroup(engine::Node* stencil, const std::vector<LevelObject>& objects);
    void setupGuideCells();
    void addStencilCell(engine::Node* stencil, int row, int col);
    void addFrame();
    void installTouchListener();
    // Touch handlers.
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void deselect();
    void stopHintPulse();
    void restartIdleTimer();
    void stopIdleTimer();
    // Move from a source cell during the fall.
    void moveFromSource(int srcRow, int srcCol, int row, int col);
    bool canGivePiece(int row, int col) const;
    bool canFallStraight(int row, int col) const;
    bool canSlideFrom(int row, int col, int side) const;
    // Fires the marked specials, then removes what is marked and lets the board fall.
    void runRemovalWave();
    // Item and skill helpers.
    void itemUsed(TTItem item, const std::function<void()>& onDone);
    // What a bomb or the role-2 strike does to one cell.
    void markStrike(int row, int col);
    // The wave after an item or skill strike: it runs for marked obstacles alone too.
    void startStrikeWave();
    void disarm();
    // The sequence after a wave's removal.
    void afterRemoval(float removalTime);
    void afterFall();
    void endOfMove();
    void resumeAfterCollections();
    int collectionsInFlight = 0;
    bool endWaitsForCollection = false;
    // Hint helpers.
    bool lineThrough(int row, int col, int dRow, int dCol);
    bool isOnBoard(const EliminateElement* e) const;
    void pulse(EliminateElement* e);
    void unpulse(EliminateElement* e);

    BoardEvents* _events = &BoardEvents::none();
};

// The board a piece or obstacle stands on, or null.
MapLayer* boardOf(engine::Node* node);
// Its board's listener; BoardEvents::none() off any board.
BoardEvents& boardEventsOf(engine::Node* node);
