#pragma once
// The level scene around the board: the level layout with its HUD (moves,
// score, star bar, target slots), the board's listener (BoardEvents: what the
// board reports lands in the counters of LevelProgress and the HUD, which decide
// the level's end), the back key, the tutorial, the idle advertisement and the
// throttled sounds. Without its layout the scene still counts and decides, so
// the board runs bare.
// Split by concern: GameScene (life cycle, services), GameSceneHud (what the
// HUD shows), GameSceneDecor (item buttons, help, girl, tutorial),
// GameSceneInput (back key, pause, idle advertisement), GameSceneScore (the
// score label's count and each wave's floating points).
#include <map>
#include <string>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "game/board/BoardEvents.h"
#include "game/data/LevelTargets.h"
#include "game/data/TTItem.h"
#include "game/data/TaskType.h"
#include "game/level/LevelProgress.h"
#include "game/services/ZOrders.h"
#include "game/ui/MyBaseLayer.h"

class MapLayer;

class GameScene : public engine::Layer, public LevelProgress, public BoardEvents {
public:
    static GameScene* create(int level);
    static engine::Scene* createScene(int level);
    // Reads the files every level may show in play (the girl's poses, the hint hand, item
    // pictures, the result dialogs), which the title does behind its loading bar.
    static void preloadAnyLevel();
    static GameScene* getRunningGameScene() { return _gameScene; }
    // The running level's board, or null.
    static MapLayer* runningBoard() { return _gameScene ? _gameScene->mapLayer : nullptr; }
    using engine::Layer::init;
    virtual bool init(int level);
    ~GameScene() override;
    void onExit() override;
    // Plays the level again from its first frame on the same scene layer.
    void restart();

    // Board services ----------------------------------------------------
    void initInfo(int moves, const LevelTargets& targets);
    void updateStepInfo();
    // Both redraw the target slots from the counters (a pass's end, a flight's landing).
    void updateTargetInfo();
    void updateTargetInfoText();
    // The skill gauge; the sound and the first-time hand come as it fills.
    void updateSkillInfo();
    void updateItemInfo();
    void updateStarBarInfo(int remaining, int bonusMoves);
    void updateInfo();
    void gameWin();
    void gameLoss();
    // Out of moves: the extra-moves offer, once (GameSceneResult.cpp).
    void openExtraMovesOffer();
    // Declined or failed extra moves: the level is lost; a second call does nothing.
    void loseLevel();
    // Every target met: the level is won, its stars from the moves left.
    void decideWon();
    // A touch during the end-of-level bonus: the rest of it plays fast (the same conversions,
    // firings, score and stars), then the win dialog opens at normal speed.
    void hurryBonus();
    // Adds moves at once and flies them from `from` (world space) into the moves label.
    void useAddStep(const engine::Vec2& from, int moves);
    // The score label counts up to `score` from what it shows (GameSceneScore).
    void countScoreUp();
    // A removal wave's points float up from `where` (world space); the label counts up.
    void showWavePoints(int points, const engine::Vec2& where);
    // Each distinct sound file starts at most once per 0.2 s.
    void playSoundEffect(const std::string& file);
    engine::Vec2 getItemPos(TTItem item) const;
    // The app came back to the foreground: the board takes touches again.
    void openTouchBegan();
    // The girl picture, cycling through her poses; initgirlAction shows it after 1 s.
    void initgirl();
    static std::vector<std::string> girlPictures();
    void initgirlAction();
    // The board's first move hint, once per run of the level.
    void ShowguideTip();
    // Pause button and help sign; both only while the board takes touches.
    void pauseCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void helpCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Item button "item_bt" (tag = item) and skill button "bt_cover" (GameSceneItems).
    void itemCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    void skillCallback(engine::Ref* sender, engine::ui::TouchEventType type);
    // The current role's skill, whatever the gauge shows (the skill offer's grant).
    void useSkill();
    bool skillReady() const;
    void openPause();
    // A dialog's drop-in: its root falls from the top to (0, 0) in 1 s, elastic with this period.
    static void dropIn(engine::Node* root, float period);
    // The back key (Escape or Backspace on the desktop): the first open dialog closes, else pause.
    void onBackKey();
    // Starts (again) the quiet time after which the idle advertisement shows.
    void restartIdleAd();
    // Where the board's bonus flights start: the moves-left label.
    engine::Vec2 stepLabelWorldPosition() const;
    // The target slot's answer to a piece flying in (after `delay` seconds).
    void showTargetArrival(const std::string& key, const std::string& picture, float delay);

    static constexpr const char* kLayoutFile = "GameLayer/GameLayer.csb";
    static constexpr int kTargetSlots = 6;
    static constexpr int kItemButtons = 4;
    static constexpr int kGirlTag = 100990;
    static constexpr const char* kIdleAdKey = "show_ad_interstitial";
    static constexpr const char* kIdleAdPlacement = "8739";
    // The digits a wave's points float in.
    static constexpr const char* kWavePointsFont = "res/public/num_gold.png";
    // The score label's count up to a new score takes this long.
    static constexpr float kScoreCountTime = 0.5f;
    // How many times faster a hurried bonus runs.
    static constexpr int kHurriedBonusScale = 8;

    int level = 0;
    MapLayer* mapLayer = nullptr;
    // HUD widgets; null when the layout (or that widget) is missing.
    engine::ui::Widget* rootLayout = nullptr;
    engine::Sprite* bottleSprite = nullptr;
    engine::ui::TextAtlas* stepLabel = nullptr;
    engine::ui::TextAtlas* scoreLabel = nullptr;
    engine::ui::LoadingBar* starBar = nullptr;
    engine::ui::Widget* itemEffectPanel = nullptr;
    engine::ui::Widget* helpButton = nullptr;
    engine::ui::Widget* skillButton = nullptr;
    engine::ui::LoadingBar* skillBar = nullptr;
    engine::Node* skillFullEffect = nullptr;
    // The gauge showed full at its last redraw.
    bool skillFull = false;
    // The item widgets 1 to 4 and their "number" and "add" children (null where missing).
    std::vector<engine::ui::Widget*> itemWidgets;
    std::vector<engine::ui::Widget*> itemNumbers;
    std::vector<engine::ui::Widget*> itemAdds;
    // Target key -> its slot "target_%d" (targets past the sixth have none).
    std::map<std::string, engine::ui::Widget*> targetWidgets;
    // movesTotal, movesUsed, stars, score, finished, targets, collected, targetTotal: LevelProgress.
    int skillPoints = 0;
    int skillMax = 0;
    std::map<TaskType, int> levelTaskCounts;
    std::map<std::string, bool> soundPlaying;
    bool guideTipShown = false;
    // A result (win or loss) has been handed to the player.
    bool resultOpened = false;
    // The bonus runs fast after a touch.
    bool bonusHurried = false;

private:
    // BoardEvents: what the board reports and asks (GameSceneBoard).
    void levelLoaded(int moves, const LevelTargets& targets) override;
    void pieceRemoved() override;
    bool pieceCollected(const EliminateElement& piece) override;
    void obstacleCollected(int id) override;
    void obstacleRemoved() override;
    void passRemoved(int pieces, const engine::Vec2& where) override;
    void moveUsed() override;
    void boardSettled() override;
    void itemUsed(TTItem item) override;
    void strikeDone() override;
    void giftGranted(TTItem item, const engine::Vec2& from) override;
    void bonusMoveConverted() override;
    void bonusEnded() override;
    void sound(const std::string& key) override;
    int movesLeft() const override;
    bool levelFinished() const override;
    bool targetsMet() const override;
    engine::Node* overlay() override;
    engine::Vec2 movesPosition() const override;

    // Back to the state of a scene just built, before init runs (again).
    void resetRun();
    // Time back to its normal pace after a hurried bonus; false when it was not hurried.
    bool endBonusHurry();
    // The HUD side of init, in its order: layout, board in "panel_map", bottle, labels, role, music.
    void loadLayout();
    // Reads what play may show or start later: the board's pictures and effects, the girl's
    // poses, the hint hand, the result dialogs (GameScenePreload).
    void preloadPlay();
    void placeBoard();
    void decorateHud();
    // The rest of init (GameSceneDecor): help sign, item buttons, item overlay, skill, tutorial.
    void addHelpButton();
    void setupItemButtons();
    void setupItemOverlay();
    void setupSkillButton();
    // The item and skill buttons act only on an idle, undecided board with nothing armed.
    bool takesButtons() const;
    void showItemUsed(TTItem item, const engine::Vec2& from);
    // The overlay over the HUD while an item or skill waits for a cell; no picture when empty.
    void showItemOverlay(const std::string& picture, const std::string& textKey);
    void hideItemOverlay();
    // A gift's item flies from `from` (world space) into its button.
    void flyGiftToItem(TTItem item, const engine::Vec2& from);
    void reshuffleSkill();
    void startTutorial();
    // GameSceneInput: the back key and the idle-advertisement touch, one listener each.
    void installListeners();
    void removeListeners();
    // initInfo's HUD: labels, bar and the target slots with their pictures and places.
    void initHud();
    void placeTargetSlots(int used);
    void showTargetSlot(const std::string& key, int remaining);
    // A collected piece's copy flies into the jar, and its slot answers when it lands.
    void flyToTarget(const std::string& key, const EliminateElement& piece);
    void showStarBar();

    // What the score label shows while it counts up, and where the count began.
    int _scoreShown = 0;
    int _scoreFrom = 0;
    float _scoreElapsed = 0;
    engine::RefPtr<engine::EventListener> _keyListener;
    engine::RefPtr<engine::EventListener> _touchListener;
    static GameScene* _gameScene;
};
