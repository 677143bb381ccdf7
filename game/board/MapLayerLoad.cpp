/*
 * Builds the board of a level: create attaches the event receiver, init makes the clipped node
 * tree and the timers, and readMap fills it. The rules are loaded from the map first, and piece
 * and obstacle nodes are then made from the rules' state, so both start out the same. Cells that
 * hold a piece or a collector also go into the stencil, which clips the board and shapes its
 * frame. The tutorial cells come last, because they are looked up among the finished pieces.
 */
#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "game/board/BoardFrame.h"
#include "game/board/LevelMap.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"

using namespace engine;
using namespace board;

namespace {
// A missing key reads as 0, so a map without the property still loads.
int intProp(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0 : it->second.asInt();
}
}  // namespace

// Each entry holds the level, the cells to pulse, and the swap the hand shows. In level 1 the
// piece at row 9, column 3 goes to row 8, where it lines up with rows 6 and 7 of that column.
// Levels without an entry get null. The table is static, so the returned pointer stays valid.
const MapLayer::LevelGuide* MapLayer::guideFor(int level) {
    static const std::vector<LevelGuide> table = {
        {1, {{6, 3}, {7, 3}, {9, 3}}, {9, 3}, {8, 3}},
        {2, {{9, 3}, {9, 4}, {9, 6}, {8, 5}}, {8, 5}, {9, 5}},
        {3, {{8, 4}, {8, 5}, {6, 3}, {7, 3}, {9, 3}}, {9, 3}, {8, 3}},
        {4, {{5, 2}, {6, 2}, {8, 2}, {9, 2}, {7, 3}}, {7, 3}, {7, 2}},
        {5, {{7, 4}, {8, 4}}, {7, 4}, {8, 4}},
        {6, {{8, 5}, {8, 6}}, {8, 5}, {8, 6}},
        {10, {{5, 5}, {6, 5}}, {5, 5}, {6, 5}},
    };
    for (const LevelGuide& g : table)
        if (g.level == level) return &g;
    return nullptr;
}

MapLayer* MapLayer::create(int level, BoardEvents* events) {
    auto* layer = new MapLayer();
    // Before init: loading already reports the moves and targets.
    layer->setEvents(events);
    return autoreleased(layer, layer->init(level));
}

MapLayer::~MapLayer() = default;

// The search starts at the parent, so a board passed in does not find itself. A node that is not
// yet added under a board gets null.
MapLayer* boardOf(Node* node) {
    for (Node* n = node->getParent(); n; n = n->getParent())
        if (auto* board = dynamic_cast<MapLayer*>(n)) return board;
    return nullptr;
}

// The fallback receiver lets nodes outside a board report events without a null check.
BoardEvents& boardEventsOf(Node* node) {
    MapLayer* board = boardOf(node);
    return board ? board->events() : BoardEvents::none();
}

std::string MapLayer::mapFileForLevel(int level) {
    return levelMapFile(level);
}

// Does a full load into a map that is then dropped, so it costs as much as reading the level.
bool MapLayer::mapReadable(int level) {
    LevelMap map;
    return loadLevelMap(mapFileForLevel(level), map);
}

bool MapLayer::init(int lvl) {
    if (!Layer::init()) return false;
    setName("MapLayer");
    level = lvl;
    touching = guideShown = swapDoneInTouch = false;
    selectedElement = nullptr;
    selectedRow = selectedCol = -1;
    rules.setReferee(this);
    mapNode = Node::create();
    clipNode = ClippingNode::create();
    clipNode->setAlphaThreshold(1.0f);
    clipNode->addChild(mapNode);
    addChild(clipNode);
    // readMap clears the board before it loads, and clearing calls removeFromParent on each entry
    // that is not null, so the grid must hold nulls by then.
    elementGrid.fill(nullptr);
    installTouchListener();
    schedule([this](float dt) { advanceRules(dt); }, 0, "rules");
    restartIdleTimer();
    if (!readMap()) return false;
    setupGuideCells();
    return true;
}

void MapLayer::installTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

int MapLayer::getRowByY(float y) {
    return rowOfY(y);
}

int MapLayer::getColByX(float x) {
    return colOfX(x);
}

namespace {
// (first + last line holding a cell of the stencil) x 32: the middle of the board along
// one axis, collector cells included, so the frame round them is centred too.
float middleOfExistingCells(const MapLayer& board, bool columns) {
    // One loop serves both axes by swapping the index order, which relies on kRows and kCols being
    // equal.
    auto lineHasCell = [&](int line) {
        for (int i = 0; i < kRows; ++i)
            if (board.stencilCells[columns ? cellIndex(i, line) : cellIndex(line, i)]) return true;
        return false;
    };
    int first = 0;
    while (first < kCols && !lineHasCell(first))
        ++first;
    // Without a stencil cell there is no middle, and the search for the last line below would
    // never stop.
    if (first == kCols) return 0.f;
    int last = kCols - 1;
    while (!lineHasCell(last))
        --last;
    return (first + last) * 32.f;
}
}  // namespace

float MapLayer::getMapMidX() const {
    return middleOfExistingCells(*this, true);
}

float MapLayer::getMapMidY() const {
    return middleOfExistingCells(*this, false);
}

void MapLayer::clearElement() {
    for (auto& e : elementGrid) {
        if (e) e->removeFromParent();
        e = nullptr;
    }
    // These point at pieces of the grid just emptied; left alone they would refer to nodes no
    // longer on the board.
    selectedElement = guideFrom = guideTo = nullptr;
    hintElements.clear();
    guideElements.clear();
}

void MapLayer::clearObstruction() {
    for (auto& stack : obstructionGrid) {
        for (Obstruction* o : stack)
            o->removeFromParent();
        stack.clear();
    }
}

void MapLayer::clearMap() {
    clearElement();
    clearObstruction();
}

bool MapLayer::canTouchMap() const {
    return !touching && rules.canTouchMap();
}

void MapLayer::advanceRules(float dt) {
    // Whole milliseconds, the rest kept for the next frame; the rules' order never depends
    // on how their clock is stepped.
    _clockCarry += static_cast<double>(dt) * 1000.0;
    // At 60 frames a second dt is about 16.667 ms: the first frame advances 16 and carries 0.667,
    // the second advances 17 and carries 0.333, the third reaches 17. The small addend keeps a sum
    // that rounding left just under 17 from being cut to 16; the carry may then go slightly below
    // zero.
    auto ms = static_cast<long>(_clockCarry + 1e-3);
    _clockCarry -= static_cast<double>(ms);
    if (ms > 0) rules.advance(ms);
}

// Sets the flag along with the sprite, so that the clip, the frame and the board's middle agree on
// which cells exist.
void MapLayer::addStencilCell(Node* stencil, int row, int col) {
    Sprite* cell = Sprite::create("element/e_1_0.png");
    cell->setPosition(cellCentre(row, col));
    stencil->addChild(cell);
    stencilCells[cellIndex(row, col)] = true;
}

void MapLayer::addFrame() {
    // A second load would otherwise leave two frames on top of each other.
    if (Node* old = getChildByName("BoardFrame")) old->removeFromParent();
    // Under the clipped board: only the band outside the cells shows.
    addChild(BoardFrame::create(stencilCells), -1);
}

bool MapLayer::readMap() {
    clearMap();
    std::string file = mapFileForLevel(level);
    LevelMap map;
    // The old board is already cleared here, so a failed load leaves it empty and makes init fail.
    if (!loadLevelMap(file, map)) return false;
    map.tileNode->setPosition(-32, -32);
    mapNode->addChild(map.tileNode, 0);
    elementProps = map.elementProps;
    // Must come before the nodes are made: loadElements and loadObstructionGroup read the pieces
    // and stacks that this call sets up.
    rules.load(map.elementObjects, map.obstructionGroups, elementProps);
    rules.state.random.drawFrom(&ProcessRandom::next);

    int moves = intProp(elementProps, "count");
    LevelTargets targets = TTDataManager::getInstance()->getLevelTarget(*map.tileNode);
    events().levelLoaded(moves, targets);

    Node* stencil = Node::create();
    clipNode->setStencil(stencil);
    stencilCells.fill(false);
    loadElements(stencil, map.elementObjects);
    for (const std::vector<LevelObject>& group : map.obstructionGroups)
        loadObstructionGroup(stencil, group);
    // Drawn after both loads, since collectors add stencil cells of their own.
    addFrame();
    return true;
}

void MapLayer::loadElements(Node* stencil, const std::vector<LevelObject>& objects) {
    for (const LevelObject& lo : objects) {
        int index = cellIndex(lo.cell);
        elementGrid[index] = makePieceNode(rules.state.pieces[index], lo.cell.row, lo.cell.col);
        addStencilCell(stencil, lo.cell.row, lo.cell.col);
    }
}

// Obstacles pile up in list order, group after group, so the one loaded last on a cell is its top.
void MapLayer::loadObstructionGroup(Node* stencil, const std::vector<LevelObject>& objects) {
    for (const LevelObject& lo : objects) {
        auto [row, col] = lo.cell;
        int index = cellIndex(row, col);
        // The rules stacked the obstacles in the same order: each node shows the one of its depth.
        const Obstacle& rule = rules.state.stacks[index][obstructionGrid[index].size()];
        Obstruction* obstacle = nullptr;
        switch (rule.specialType) {
            case WARP_GATE:
                obstacle = WarpGate::create(rule.id, row, col, rule.zorder, rule.exitCell, rule.entryCell,
                                            rule.gateType);
                break;
            case COLLECTOR:
                obstacle = Collector::create(rule.id, row, col, rule.zorder);
                // A collector's cell need not hold a piece, and the clip would hide it if it were
                // not added here.
                addStencilCell(stencil, row, col);
                break;
            case CREATOR:
                obstacle = ElementCreator::create(rule.id, row, col, rule.zorder);
                break;
            case JUMP_MONSTER:
                obstacle = JumpMonster::create(rule.id, row, col, rule.zorder);
                break;
            default:
                obstacle = Obstruction::create(ObstructionDef::of(rule, lo.cell));
        }
        // Later events name an obstacle by this uid, which is how takeObstacleNode finds its node.
        obstacle->uid = rule.uid;
        int id = rule.id;
        // The id is copied into the callback, so the report does not have to read the obstacle
        // while it is being removed.
        obstacle->removeCallback = [this, id]() { events().obstacleCollected(id); };
        obstructionGrid[index].push_back(obstacle);
        mapNode->addChild(obstacle, rule.zorder);
    }
}

void MapLayer::setupGuideCells() {
    const LevelGuide* g = guideFor(level);
    if (!g) return;
    for (Cell cell : g->pulse)
        if (EliminateElement* e = elementAt(cell)) guideElements.push_back(e);
    // Either end may be null if the cell has no piece; guideTip checks both before it shows the
    // hand, while the pulse works without them.
    guideFrom = elementAt(g->from);
    guideTo = elementAt(g->to);
}
