#include "game/level/GameScene.h"

#include "engine/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ui/Find.h"
#include "game/board/BoardActions.h"
#include "game/board/MapLayer.h"
#include "game/data/TTDataManager.h"
#include "game/ui/TTHelper.h"
#include "game/ui/WorldPosition.h"

using namespace engine;

GameScene* GameScene::_gameScene = nullptr;

GameScene* GameScene::create(int level) {
    auto* scene = new GameScene();
    return autoreleased(scene, scene->init(level));
}

// When the level cannot be built the result is an empty scene, not null.
Scene* GameScene::createScene(int level) {
    Scene* scene = Scene::create();
    if (GameScene* layer = create(level)) scene->addChild(layer);
    return scene;
}

GameScene::~GameScene() {
    if (_gameScene == this) _gameScene = nullptr;
    // Something may still hold the board: it plays in no level from now on.
    if (mapLayer) mapLayer->setEvents(nullptr);
}

bool GameScene::init(int lvl) {
    TTHelper::getInstance()->JniCall(0, lvl, "start");
    if (!Layer::init()) return false;
    setName("GameScene");
    guideTipShown = false;
    _gameScene = this;
    level = lvl;
    stars = 0;
    finished = false;
    ProcessRandom::seed(static_cast<long>(clock::current().now()));
    skillPoints = 0;
    TTDataManager* data = TTDataManager::getInstance();
    skillMax = data->getSkillPoint(data->getCurRole());
    // The board fills the HUD while it loads, so the layout comes first.
    loadLayout();
    mapLayer = MapLayer::create(level, this);
    if (!mapLayer) {
        log("level %d: the board could not be built", level);
        _gameScene = nullptr;
        return false;
    }
    placeBoard();
    decorateHud();
    addHelpButton();
    setupItemButtons();
    setupItemOverlay();
    setupSkillButton();
    updateSkillInfo();
    TTHelper::getInstance()->playBGM("fight_bgm");
    startTutorial();
    installListeners();
    restartIdleAd();
    preloadPlay();
    return true;
}

void GameScene::restart() {
    // Nothing of the last run may linger: its timers, its hands, its listeners. The
    // members go first, so an open tutorial that closes with the children asks nothing
    // of the old board.
    resetRun();
    // init() installs the listeners again, so keeping the old ones would make each key press and
    // touch count twice.
    removeListeners();
    removeAllChildren();
    stopAllActions();
    unscheduleAllCallbacks();
    TTHelper::getInstance()->removeGuideHand();
    TTHelper::getInstance()->removeGuideTouchHand();
    if (!init(level)) log("level %d: the level could not be built again", level);
}

void GameScene::resetRun() {
    endBonusHurry();
    mapLayer = nullptr;
    rootLayout = nullptr;
    bottleSprite = nullptr;
    stepLabel = nullptr;
    scoreLabel = nullptr;
    starBar = nullptr;
    itemEffectPanel = nullptr;
    helpButton = nullptr;
    skillButton = nullptr;
    skillBar = nullptr;
    skillFullEffect = nullptr;
    skillFull = false;
    itemWidgets.clear();
    itemNumbers.clear();
    itemAdds.clear();
    targetWidgets.clear();
    targets.clear();
    collected.clear();
    levelTaskCounts.clear();
    soundPlaying.clear();
    movesTotal = movesUsed = score = targetTotal = 0;
    _scoreShown = _scoreFrom = 0;
    _scoreElapsed = 0;
    resultOpened = false;
    starBarPercent = 0;
    starBarStars = 0;
}

void GameScene::openTouchBegan() {
    if (mapLayer) mapLayer->settouhing();
}

void GameScene::onExit() {
    TTHelper::getInstance()->playBGM("main_bgm");
    endBonusHurry();
    Layer::onExit();
    if (_gameScene == this) _gameScene = nullptr;
}

void GameScene::initInfo(int moves, const LevelTargets& t) {
    start(moves, t);
    score = 0;
    initHud();
}

void GameScene::updateTargetInfo() {
    // The end of a removal pass redraws as a landed flight does: no change is reported any more.
    updateTargetInfoText();
}

void GameScene::updateStarBarInfo(int remaining, int bonusMoves) {
    fillStarBar(remaining, bonusMoves);
    showStarBar();
}

void GameScene::updateInfo() {
    int left = movesTotal - movesUsed;
    // Nearly out of moves: point at the item that adds five, but not on the move that wins, and
    // only while play goes on (the extra-moves offer and the results cover the items).
    if (left <= 3 && mapLayer && mapLayer->levelState == LevelState::PLAYING && !isTargetFinish())
        if (Node* item = rootLayout ? rootLayout->findChildByName("item_4") : nullptr)
            TTHelper::getInstance()->addGuideHand(worldPositionOf(item), this, kOverBoardZOrder);
    updateStepInfo();
    countScoreUp();
    updateTargetInfo();
    int remaining = remainingTotal();
    updateStarBarInfo(remaining, 0);
    updateItemInfo();
    switch (settle()) {
        case Verdict::WON:
            decideWon();
            break;
        case Verdict::OUT_OF_MOVES:
            openExtraMovesOffer();
            break;
        default:
            break;
    }
}

void GameScene::decideWon() {
    if (!mapLayer) return;
    TTHelper::getInstance()->removeGuideHand();  // pointed at extra moves a won level needs no more
    win(mapLayer->levelState);
}

void GameScene::playSoundEffect(const std::string& file) {
    if (!TTDataManager::getInstance()->soundOn) return;
    if (soundPlaying[file]) return;
    soundPlaying[file] = true;
    audioEngine().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    // The mark is lifted by an action on this scene, so whoever stops its actions must also clear
    // soundPlaying, as restart() does; otherwise the file would stay mute.
    runAction(Sequence::create(DelayTime::create(0.2f),
                               CallFunc::create([this, file]() { soundPlaying[file] = false; })));
}

Vec2 GameScene::getItemPos(TTItem item) const {
    std::string name = "item_" + std::to_string(static_cast<int>(item));
    if (Node* widget = ui::find(rootLayout, name)) return widget->getPosition();
    return Vec2(getContentSize().width / 2, 0);
}

Vec2 GameScene::stepLabelWorldPosition() const {
    if (stepLabel) return worldPositionOf(stepLabel);
    return Vec2(getContentSize().width / 2, getContentSize().height);
}
