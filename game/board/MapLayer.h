#pragma once
// The board layer of a level: reads the level map, builds the 11 x 11 grid of piece and
// obstacle nodes, and shows the board game that its rules (board::BoardRules, on plain state)
// play: every step the rules take arrives as an event, which the nodes animate. Touches go
// to the rules; nothing here decides what happens on the board.
// Split into source files by concern: MapLayerLoad, MapLayerTouch, MapLayerRules (the
// rules' steps by their names), MapLayerPlay (events to nodes), MapLayerEffects,
// MapLayerHints, MapLayerItems, MapLayerPreload.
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
#include "game/board/rules/BoardRules.h"
#include "game/data/LevelTargets.h"
#include "game/data/TTItem.h"
#include "game/services/ZOrders.h"

namespace engine {
class ClippingNode;
class Touch;
}  // namespace engine
struct LevelObject;

class MapLayer : public engine::Layer, private board::BoardReferee {
public:
    // Fall and turn timings.
    static constexpr float kPassTime = board::BoardRules::kPassMs / 1000.f;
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

    // The rules' steps by their names (MapLayerRules): each runs on the rules, and the nodes
    // show what it did. Times are in seconds.
    bool judgeSameElementType(int row, int col, int type) const;
    board::GridState gridState() const;
    void removeObsWhenElementEliminated(int row, int col);
    bool eliminate(int r1, int c1, int r2, int c2);
    bool obstacleMarked() const;
    bool recursionEliminate(int r1, int c1, int r2, int c2);
    float doEliminate();
    void effectRemoveElement(int row, int col);
    float superEffect();
    void applySwapCombination(int r1, int c1, int r2, int c2);
    void strikeCell(int row, int col);
    void down();
    void downOnce(int row, int col);
    bool takesFall(int row, int col) const;
    std::array<bool, board::kCells> refillableCells() const;
    int getMaxElementStep() const { return maxElementStep; }
    int getRdElementIDCanCreate();
    int elementIdForDraw(long r) const;
    // 1 when a combo word shows, else 0.
    float showComboWord();
    // The combo words' pictures, weakest first.
    static std::vector<std::string> comboWordPictures();
    bool haveEliminateStep();
    bool quickJudgeCanEliminateByMove(int r1, int c1, int r2, int c2);
    bool canReload(int row, int col) const;
    float reloadElement(bool withTip);
    void reshuffle();
    float doSpecialFunc(int phase);
    int markShovelStrike(int row, int col);
    void endOfLevelBonus();
    bool gameWinLeftEffect();
    float leftStepEffect(int left);

    // Hints (MapLayerHints) -------------------------------------------------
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
    bool isArmed() const { return rules.isArmed(); }
    // Targets met or the level lost: no item or skill acts any more.
    bool levelDecided() const { return rules.levelDecided(); }

    // Effects (MapLayerEffects) ---------------------------------------------
    // The burst where a flying special lands (a bonus flight, a colour bomb's strike).
    void addLandingBurst(const engine::Vec2& at);

    // The obstacle nodes of a cell.
    WarpGate* findWarpGate(int row, int col, WarpGate::GateType gateType) const;
    Obstruction* findStick(int row, int col, Obstruction::SpecialType type) const;
    Obstruction* topObstruction(int row, int col) const;

    // The board's rules and their state; the nodes below show them.
    board::BoardRules rules;
    // The nodes: a cell's piece (an empty piece where a cell has none) and obstacle stack.
    std::array<EliminateElement*, board::kCells> elementGrid{};
    std::array<std::vector<Obstruction*>, board::kCells> obstructionGrid;
    int level = 0;
    engine::Node* mapNode = nullptr;
    engine::ClippingNode* clipNode = nullptr;
    // The cells in the stencil (pieces and collectors): what the frame goes round.
    std::array<bool, board::kCells> stencilCells{};
    engine::ValueMap elementProps;
    std::vector<EliminateElement*> hintElements;
    std::vector<EliminateElement*> guideElements;
    EliminateElement* guideFrom = nullptr;
    EliminateElement* guideTo = nullptr;
    int selectedRow = -1, selectedCol = -1;
    engine::Vec2 touchPos;
    bool swapDoneInTouch = false;
    bool touching = false;
    bool guideShown = false;
    EliminateElement* selectedElement = nullptr;
    // What the rules keep, by the names the level and the tools read.
    LevelState& levelState = rules.levelState;
    bool& swapping = rules.swapping;
    bool& cascading = rules.cascading;
    bool& eliminating = rules.eliminating;
    bool& boardBusy = rules.boardBusy;
    int& armedItem = rules.armedItem;
    int& armedSkill = rules.armedSkill;
    int& comboCount = rules.comboCount;
    int& maxElementStep = rules.maxElementStep;
    bool& nextSpawnCollectable = rules.nextSpawnCollectable;
    bool& somethingMoved = rules.somethingMoved;
    std::array<unsigned char, board::kCells>& effectVisited = rules.effectVisited;

    EliminateElement* elementAt(int row, int col) const {
        return board::onGrid(row, col) ? elementGrid[board::cellIndex(row, col)] : nullptr;
    }
    EliminateElement* elementAt(board::Cell cell) const { return elementAt(cell.row, cell.col); }
    BoardEvents& events() const { return *_events; }
    // Null: the board plays in no level from now on.
    void setEvents(BoardEvents* events) { _events = events ? events : &BoardEvents::none(); }

private:
    // Loading helpers.
    void loadElements(engine::Node* stencil, const std::vector<LevelObject>& objects);
    void loadObstructionGroup(engine::Node* stencil, const std::vector<LevelObject>& objects);
    void setupGuideCells();
    void addStencilCell(engine::Node* stencil, int row, int col);
    void addFrame();
    void installTouchListener();
    // The rules' clock follows the frames.
    void advanceRules(float dt);
    // Touch handlers.
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void deselect();
    void stopHintPulse();
    void restartIdleTimer();
    void stopIdleTimer();
    // What the rules ask of the level, and what they did (MapLayerPlay).
    void handle(board::BoardRules& rules, const board::BoardEvent& event) override;
    int movesLeft() const override { return events().movesLeft(); }
    bool levelFinished() const override { return events().levelFinished(); }
    bool targetsMet() const override { return events().targetsMet(); }
    // An item had through the item flow goes to the rules.
    void itemUsed(TTItem item, const std::function<void()>& onDone);
    // Piece nodes.
    EliminateElement* makePieceNode(const board::Piece& piece, int row, int col);
    void putEmptyPiece(int cell);
    // The node shows the rules' piece of its cell again.
    void showPiece(int cell);
    Obstruction* takeObstacleNode(int cell, int uid);
    void playRemoval(const board::BoardEvent& event);
    void playFall(const board::BoardEvent& event);
    void playObstacleMove(const board::BoardEvent& event);
    void playCollection(const board::BoardEvent& event);
    void playReshuffle(const board::BoardEvent& event);
    // Effects (MapLayerEffects).
    void playBombStrikes(const board::BoardEvent& event);
    void playComboWord(int strength);
    void playColourChange(int cell);
    void playMonsterJump(Obstruction* monster, int cell);
    void playBonusFlight(const board::BoardEvent& event);
    void playBonusLanding(int cell);
    void showReshuffleTip();
    void grantGift(const board::BoardEvent& event);
    // Hint helpers.
    void hintsFromRules();
    bool isOnBoard(const EliminateElement* e) const;
    void pulse(EliminateElement* e);
    void unpulse(EliminateElement* e);

    BoardEvents* _events = &BoardEvents::none();
    double _clockCarry = 0;
    // The places of this pass's removed pieces, for its points.
    engine::Vec2 _passSum;
    int _passPieces = 0;
};

// The board a piece or obstacle stands on, or null.
MapLayer* boardOf(engine::Node* node);
// Its board's listener; BoardEvents::none() off any board.
BoardEvents& boardEventsOf(engine::Node* node);
