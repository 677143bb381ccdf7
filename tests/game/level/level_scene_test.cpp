/*
 * Checks the level scene as a whole: the back key, tutorial, pause, restart, sound throttle, idle
 * advertisement and which nodes draw over which. Tests send taps and key presses through the
 * harness, move its clock on, and then look dialogs up by name or read the scene's and board's
 * state. Advertisements and level reports are seen through the calls that the harness records for
 * its host. Waits of about a second let dialogs open or scenes change, so their order relative to
 * the taps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <variant>

#include "LevelStage.h"
#include "LogCapture.h"
#include "engine/action/ActionManager.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "game/app/SceneProbe.h"
#include "game/level/GuideLayer.h"
#include "game/level/PauseLayer.h"
#include "game/services/ZOrders.h"
#include "game/ui/TTHelper.h"
#include "game/ui/TipLayer.h"

using namespace engine;

namespace {

// A dialog known only by its name, as the back key knows the dialogs of other screens.
class NamedDialog : public MyBaseLayer {
public:
    // Runs the base layer's init alone, so the dialog has a name but no widgets. The name has to
    // be set before it is added, since the back key looks for it.
    static NamedDialog* create(const std::string& name) {
        auto* d = new NamedDialog();
        bool ok = d->MyBaseLayer::init();
        d->setName(name);
        return autoreleased(d, ok);
    }
};

// True when `above` comes after `below` in the scene walk (both drawn).
bool drawnAbove(Node* root, Node* above, Node* below) {
    // Nodes are listed in the order they are drawn, so a later place means nearer to the front.
    std::vector<Node*> order;
    scene_probe::inDrawOrder(root, order);
    auto at = [&](Node* n) { return std::find(order.begin(), order.end(), n); };
    // A missing `below` needs no test of its own: its place would be the end of the list, which
    // cannot come before that of `above`.
    return scene_probe::visibleOnStage(above) && scene_probe::visibleOnStage(below) &&
           at(above) != order.end() && at(below) < at(above);
}

class LevelScene : public LevelStage {
protected:
    // Arguments are variants, so the first is printed and compared as text; the number 0 matches
    // "0". Calls without arguments are skipped. The record is not emptied here, so counts run from
    // the start of the test unless it clears them.
    unsigned hostCalls(const std::string& method, const std::string& firstArg) {
        unsigned n = 0;
        for (const auto& call : env.harness.host().calls)
            if (call.method == method && !call.args.empty() &&
                std::visit(
                    [](const auto& v) {
                        std::ostringstream out;
                        out << v;
                        return out.str();
                    },
                    call.args[0]) == firstArg)
                ++n;
        return n;
    }
    // Searches by name wherever the dialog hangs, and gives null when it is not open.
    Node* dialog(const char* name) const { return env.harness.find(name); }
};

// Checks that the key goes by what lies in front, across three holders: the level scene, the
// engine scene above it and other dialogs. One press closes one dialog.
TEST_F(LevelScene, TheBackKeyClosesTheFrontDialogFirst) {
    struct Case {
        // Dialogs to open: holder ("scene", "stage" for the engine scene, or a dialog) and name.
        std::vector<std::pair<std::string, std::string>> open;
        // What each press of the back key closes, in order.
        std::vector<std::string> closes;
    } cases[] = {
        {{{"scene", "GameWinLayer"}, {"GameWinLayer", "TurnTableLayer"}, {"TurnTableLayer", "TipLayer"}},
         {"TipLayer", "TurnTableLayer", "GameWinLayer"}},
        {{{"scene", "GameLossLayer"}, {"GameLossLayer", "TurnTableLayer"}, {"TurnTableLayer", "GiftLayer"}},
         {"GiftLayer", "TurnTableLayer", "GameLossLayer"}},
        {{{"scene", "GameLossLayer"}, {"GameLossLayer", "GiftLayer"}, {"stage", "TipLayer"}},
         {"TipLayer", "GiftLayer", "GameLossLayer"}},
        {{{"scene", "GuideLayer"}, {"scene", "TipBuyLayer"}, {"stage", "GiftLayer"}},
         {"GiftLayer", "TipBuyLayer", "GuideLayer"}},
        // Whatever holds it, a dialog in a dialog goes before the one holding it.
        {{{"scene", "GameWinLayer"}, {"GameWinLayer", "GiftLayer"}, {"GiftLayer", "TipBuyLayer"}},
         {"TipBuyLayer", "GiftLayer", "GameWinLayer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closes.front());
        open("e1-10");
        // Holders are looked up by name, so a dialog must be listed after the one that holds it.
        for (const auto& [holder, name] : c.open) {
            Node* parent = holder == "scene"   ? static_cast<Node*>(scene)
                           : holder == "stage" ? scene->getParent()
                                               : dialog(holder.c_str());
            ASSERT_NE(parent, nullptr);
            parent->addChild(NamedDialog::create(name), z_order::kDialog);
        }
        for (const std::string& name : c.closes) {
            ASSERT_NE(dialog(name.c_str()), nullptr) << name;
            env.harness.back();
            env.harness.frame();
            EXPECT_EQ(dialog(name.c_str()), nullptr) << name;
            // A press spent on a dialog must not open the pause as well.
            EXPECT_EQ(dialog("PauseLayer"), nullptr);
        }
    }
}

TEST_F(LevelScene, TheBackKeyPausesOnlyAnIdleBoardAndClosesThePause) {
    open("e1-10");
    // Set by hand to stand for a board in the middle of a move.
    scene->mapLayer->boardBusy = true;
    env.harness.back();
    EXPECT_EQ(dialog("PauseLayer"), nullptr);
    scene->mapLayer->boardBusy = false;
    env.harness.back();
    ASSERT_NE(dialog("PauseLayer"), nullptr);
    EXPECT_EQ(dialog("PauseLayer")->getParent(), scene);
    env.harness.back();
    EXPECT_EQ(dialog("PauseLayer"), nullptr);
    // An item guide on the level takes the key: nothing closes.
    scene->addChild(NamedDialog::create("ItemGuideLayer"));
    // The test above shows that the key closes a tip on the scene, so its staying open here is due
    // to the item guide.
    scene->addChild(NamedDialog::create("TipLayer"));
    env.harness.back();
    EXPECT_NE(dialog("TipLayer"), nullptr);
}

TEST_F(LevelScene, TheBackKeyOnATipRunsItsClose) {
    open("e1-10");
    int sure = 0, closed = 0;
    // Two counters tell the callbacks apart: the back key must count as closing the tip, not as
    // agreeing to it.
    scene->addChild(TipLayer::create(
                        "", [&] { ++sure; }, [&] { ++closed; }),
                    z_order::kDialog);
    env.harness.back();
    EXPECT_EQ(dialog("TipLayer"), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sure, 0);
    // The board's reshuffle message, closed early, goes; the board is dealt again all the same.
    std::string before = boardText(*scene->mapLayer);
    // Puts up the message and deals later; closing the message must not cancel the deal, which is
    // done by 3.1 s.
    scene->mapLayer->reloadElement(true);
    env.harness.back();
    EXPECT_EQ(dialog("TipLayer"), nullptr);
    env.harness.advance(3.1);
    EXPECT_NE(boardText(*scene->mapLayer), before);
}

TEST_F(LevelScene, ASoundStartsAtMostOncePerFifthOfASecond) {
    open("e1-10");
    auto& audio = env.harness.audio();
    audio.takeEffects();
    // Ten starts in the same instant give one sound, and the swap beside them gives another,
    // because the limit is kept per file: two in all.
    for (int i = 0; i < 10; ++i)
        scene->playSoundEffect("sound/match_3.wav");
    scene->playSoundEffect("sound/swap.wav");
    EXPECT_EQ(audio.takeEffects().size(), 2u);
    // 0.1 s after the first start is inside the limit; the further 0.15 s make 0.25 s, which is
    // past it.
    env.harness.advance(0.1);
    scene->playSoundEffect("sound/match_3.wav");
    EXPECT_TRUE(audio.takeEffects().empty());
    env.harness.advance(0.15);
    scene->playSoundEffect("sound/match_3.wav");
    EXPECT_EQ(audio.takeEffects().size(), 1u);
    TTDataManager::getInstance()->soundOn = false;
    // Waits out the limit again, so that the silence comes from the switch.
    env.harness.advance(0.25);
    scene->playSoundEffect("sound/match_3.wav");
    EXPECT_TRUE(audio.takeEffects().empty());
}

TEST_F(LevelScene, TheIdleAdvertisementComesAfterTwentyToTwentyFiveQuietSeconds) {
    open("e1-10");
    // Touching the level every few seconds keeps it away.
    Vec2 cell = scene->mapLayer->mapNode->convertToWorldSpace(board::cellCentre(5, 5));
    // A minute passes in all, but with at most 5 s between touches the wait starts over before it
    // can end.
    for (int i = 0; i < 12; ++i) {
        env.harness.tap(cell);
        env.harness.advance(5);
    }
    EXPECT_EQ(hostCalls("showAdInterstitial", "8739"), 0u);
    // The last touch starts the measured wait: nothing at 19.9 s, and one call by 19.9 + 5.2 =
    // 25.1 s, which covers the whole range.
    env.harness.tap(cell);
    env.harness.advance(19.9);
    EXPECT_EQ(hostCalls("showAdInterstitial", "8739"), 0u);
    env.harness.advance(5.2);
    EXPECT_EQ(hostCalls("showAdInterstitial", "8739"), 1u);
    env.harness.advance(60);
    EXPECT_EQ(hostCalls("showAdInterstitial", "8739"), 1u);  // once per quiet time
}

// Levels 1, 6 and 10 have a tutorial; their neighbours 7, 9 and 11 do not, and must show neither
// the help sign nor the first hint.
TEST_F(LevelScene, TutorialLevelsOpenOnTheirTutorialThenTheGirlAndTheFirstHint) {
    struct Case {
        int level;
        bool tutorial;
    } cases[] = {{1, true}, {6, true}, {7, false}, {9, false}, {10, true}, {11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        open("e1-10", 20, c.level);
        EXPECT_EQ(dialog("GuideLayer") != nullptr, c.tutorial);
        ASSERT_NE(scene->helpButton, nullptr);
        EXPECT_EQ(scene->helpButton->isVisible(), c.tutorial);
        if (c.tutorial) {
            // Closes the tutorial, which in turn asks the board for its first hint.
            env.harness.tap(Vec2(320, 100));
            env.harness.frame();
            EXPECT_EQ(dialog("GuideLayer"), nullptr);
        }
        EXPECT_EQ(scene->guideTipShown, c.tutorial);
        EXPECT_EQ(scene->mapLayer->guideShown, c.tutorial);
        Node* bg = widget("bg");
        // The girl comes about a second later on levels with and without a tutorial, so her
        // absence is checked first.
        EXPECT_EQ(bg->getChildByTag(GameScene::kGirlTag), nullptr);
        env.harness.advance(1.05);
        EXPECT_NE(bg->getChildByTag(GameScene::kGirlTag), nullptr);
    }
}

// Two hints can overlap here: the idle hint pulses its pieces while the tutorial is still open,
// and the guided swap starts when it closes. The first must be stopped before the second begins.
TEST_F(LevelScene, ATutorialLeftOpenPastTheIdleHintPulsesOnlyTheSwapItGuides) {
    open("e1-10", 20, 1);
    auto* actions = Director::getInstance()->getActionManager();
    MapLayer* board = scene->mapLayer;
    env.harness.advance(MapLayer::kIdleHintDelay + 1);  // the idle hint comes under the tutorial
    // Without hinted pieces the loop below would pass without checking anything.
    ASSERT_FALSE(board->hintElements.empty());
    env.harness.tap(Vec2(320, 100));
    env.harness.frame();
    ASSERT_TRUE(board->guideShown);
    auto guided = [&](EliminateElement* e) {
        return std::find(board->guideElements.begin(), board->guideElements.end(), e) !=
               board->guideElements.end();
    };
    for (EliminateElement* e : board->hintElements)
        if (!guided(e)) {
            EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(e->sprite), 0u);
            // A pulse stopped halfway would leave its piece enlarged, so the scale has to be put
            // back as well.
            EXPECT_EQ(e->sprite->getScale(), 1.0f);
        }
    // A piece may belong to both hints; exactly one action shows that the idle pulse was removed
    // and not joined by the second.
    for (EliminateElement* e : board->guideElements)
        EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(e->sprite), 1u);
}

TEST_F(LevelScene, TheHelpSignShowsTheTutorialAgainWithoutASecondHint) {
    open("e1-10", 20, 1);
    env.harness.tap(Vec2(320, 100));
    env.harness.advance(1.1);
    // Ends the first hint, so that guideShown would turn true again only through a new one.
    scene->mapLayer->cancelGuideTip();
    env.harness.tap(centreOf(scene->helpButton));
    ASSERT_NE(dialog("GuideLayer"), nullptr);
    // The tutorial opened from the sign closes like the first one, but this time no hint may
    // follow.
    env.harness.back();
    EXPECT_EQ(dialog("GuideLayer"), nullptr);
    EXPECT_FALSE(scene->mapLayer->guideShown);
}

TEST_F(LevelScene, ARestartedLevelIsLikeANewOne) {
    open("e1-10", 20, 1);
    env.harness.tap(Vec2(320, 100));
    // Soils the state that a restart has to clear; the wait below also lets the girl appear.
    scene->movesUsed = 5;
    scene->score = 900;
    scene->collected["e1"] = 4;
    env.harness.advance(1.1);
    scene->restart();
    env.harness.frame();
    // The restart reuses the scene object, so anything not reset by it would carry over into the
    // new run.
    EXPECT_EQ(GameScene::getRunningGameScene(), scene);
    EXPECT_NE(dialog("GuideLayer"), nullptr);
    // Four, not eight: the list must be rebuilt and not added to.
    EXPECT_EQ(scene->itemWidgets.size(), 4u);
    EXPECT_EQ(scene->movesUsed, 0);
    EXPECT_EQ(scene->score, 0);
    // The target's entry must still be there with a count of 0; at() throws if it has gone.
    EXPECT_EQ(scene->collected.at("e1"), 0);
    EXPECT_FALSE(scene->guideTipShown);
    // The hand belongs to the shared helper and not to the scene, so it has to be removed on its
    // own.
    EXPECT_EQ(TTHelper::getInstance()->guideTouchHand.get(), nullptr);
    EXPECT_EQ(widget("bg")->getChildByTag(GameScene::kGirlTag), nullptr);
    // One key listener: one press closes the tutorial (and asks for the first hint) and opens nothing.
    env.harness.back();
    EXPECT_EQ(dialog("GuideLayer"), nullptr);
    EXPECT_TRUE(scene->guideTipShown);
    EXPECT_EQ(dialog("PauseLayer"), nullptr);
    // With the tutorial gone, the same key now opens the pause.
    env.harness.back();
    EXPECT_NE(dialog("PauseLayer"), nullptr);
    EXPECT_EQ(hostCalls("das_call", "0"), 2u);  // "start" for each run
}

// The report names the level after the highest cleared one, 12 + 1 = 13. The map is opened there
// too, except after 60, where 61 is reported but the map stays at 60.
TEST_F(LevelScene, LeavingThroughThePauseReportsAFailForTheNextLevel) {
    struct Case {
        int cleared;
        const char* button;
        int reported, mapLevel;
    } cases[] = {{12, "exit", 13, 13}, {12, "help", 13, 13}, {60, "exit", 61, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TTDataManager* data = TTDataManager::getInstance();
        data->setCurMaxLevel(c.cleared);
        // An item held for this level alone, which must be lost on leaving.
        data->levelItems[TTItem::BOMB] = 1;
        open("e1-10");
        env.harness.back();
        env.harness.advance(1.1);
        auto* pause = static_cast<PauseLayer*>(dialog("PauseLayer"));
        ASSERT_NE(pause, nullptr);
        // Drops the calls made while opening, so that the fail report is the first one recorded.
        env.harness.host().calls.clear();
        testing_support::LogCapture logs;
        env.harness.tap(centreOf(std::string(c.button) == "exit" ? pause->exit : pause->help));
        // An assertion, because the next line takes the first call without looking whether there
        // is one.
        ASSERT_EQ(hostCalls("das_call", "0"), 1u);
        const auto& call = env.harness.host().calls.front();
        EXPECT_EQ(std::get<int>(call.args[1]), c.reported);
        EXPECT_EQ(std::get<std::string>(call.args[2]), "fail");
        EXPECT_TRUE(data->levelItems.empty());
        // Both ways out are dimmed: a second tap cannot start a second change.
        EXPECT_FALSE(pause->exit->isBright());
        EXPECT_FALSE(pause->help->isBright());
        // The map scene is in place once this time has passed; its log line is read after that.
        env.harness.advance(1.1);
        EXPECT_EQ(Director::getInstance()->getRunningScene()->getName(), "LevelSelectScene");
        EXPECT_EQ(logs.count("scene: world map at level " + std::to_string(c.mapLevel) + ";"), 1u);
    }
}

// The cross on a button shows while its sort of sound is off.
TEST_F(LevelScene, PauseSwitchesMusicAndSound) {
    open("e1-10");
    env.harness.back();
    env.harness.advance(1.1);
    auto* pause = static_cast<PauseLayer*>(dialog("PauseLayer"));
    ASSERT_NE(pause, nullptr);
    TTDataManager* data = TTDataManager::getInstance();
    auto& audio = env.harness.audio();
    Node* musicCross = pause->music->getChildByName("forbidden");
    Node* soundCross = pause->sound->getChildByName("forbidden");
    EXPECT_FALSE(musicCross->isVisible());
    env.harness.tap(centreOf(pause->music));
    EXPECT_FALSE(data->musicOn);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(musicCross->isVisible());
    env.harness.tap(centreOf(pause->music));
    EXPECT_TRUE(data->musicOn);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Switching the effects off is silent; on again, the button is heard.
    audio.takeEffects();
    env.harness.tap(centreOf(pause->sound));
    EXPECT_FALSE(data->soundOn);
    EXPECT_TRUE(soundCross->isVisible());
    EXPECT_TRUE(audio.takeEffects().empty());
    env.harness.tap(centreOf(pause->sound));
    EXPECT_TRUE(data->soundOn);
    EXPECT_EQ(audio.takeEffects().size(), 1u);
    env.harness.tap(centreOf(pause->resume));
    EXPECT_EQ(dialog("PauseLayer"), nullptr);
}

TEST_F(LevelScene, ItemButtonsShowTheirCountsAndTheOverlayLeavesTheBoardFree) {
    TTDataManager* data = TTDataManager::getInstance();
    data->items[TTItem::TALISMAN] = 0;
    data->items[TTItem::BOMB] = 3;
    data->levelItems[TTItem::SHOVEL] = 1;
    data->items[TTItem::STEP_5] = 0;
    open("e1-10");
    ASSERT_EQ(scene->itemWidgets.size(), 4u);
    // An empty text stands for none owned, where the "add" sign takes the place of the number. The
    // shovel's 1 comes from the level's own items, the bomb's 3 from the owned ones.
    const char* shown[] = {"", "3", "1", ""};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        ui::Widget* item = scene->itemWidgets[i];
        EXPECT_EQ(item, widget("item_" + std::to_string(i + 1)));
        // The tag carries the item's number, counted from 1 like the widget names.
        EXPECT_EQ(item->getChildByName("item_bt")->getTag(), i + 1);
        bool none = shown[i][0] == 0;
        EXPECT_EQ(item->getChildByName("add")->isVisible(), none);
        auto* number = static_cast<ui::TextAtlas*>(item->getChildByName("number"));
        EXPECT_EQ(number->isVisible(), !none);
        if (!none) {
            EXPECT_EQ(number->getString(), shown[i]);
        }
    }
    ASSERT_NE(scene->itemEffectPanel, nullptr);
    EXPECT_FALSE(scene->itemEffectPanel->isVisible());
    auto* clip = dynamic_cast<ClippingNode*>(scene->itemEffectPanel->getParent());
    ASSERT_NE(clip, nullptr);
    // Inverted, the clip leaves out what the stencil covers: the overlay darkens the screen around
    // the board's cells and not the cells themselves.
    EXPECT_TRUE(clip->isInverted());
    // Both clips use one stencil node, so the hole follows the shape of the map.
    EXPECT_EQ(clip->getStencil(), scene->mapLayer->clipNode->getStencil());
    // The shared stencil lands on the board's cells, and the panel stays where the layout put it.
    EXPECT_EQ(clip->convertToWorldSpace(Vec2(0, 0)),
              scene->mapLayer->clipNode->convertToWorldSpace(Vec2(0, 0)));
    EXPECT_EQ(scene->itemEffectPanel->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
}

// Level 1 would open its tutorial if there were a layout. Both missing dialogs are logged once,
// and the back key and a move must work on without them.
TEST(LevelSceneWithoutLayouts, TheLevelPlaysOnWithoutTutorialOrPause) {
    testing_support::LogCapture log;
    LevelMapFixture map;
    map.rows = Grid::noLines().rows();
    BoardStage stage(map, 1, 1);
    ASSERT_NE(stage.scene, nullptr);
    EXPECT_EQ(stage.h.find("GuideLayer"), nullptr);
    EXPECT_EQ(log.count("tutorial of level 1: no layout"), 1u);
    stage.h.back();
    EXPECT_EQ(stage.h.find("PauseLayer"), nullptr);
    EXPECT_EQ(log.count("no pause dialog"), 1u);
    // The swap that lines up the fixture's three 6s, so it counts as a move.
    stage.swap(8, 9, 9, 9);
    stage.settle();
    EXPECT_EQ(stage.scene->movesUsed, 1);
}

}  // namespace

TEST_F(LevelScene, NothingOfTheBoardDrawsAboveADialog) {
    // Level 1's tutorial swap hand, then the pause dialog over it.
    open("e1-10", 20, 1);
    env.harness.tap(Vec2(320, 100));  // closes the tutorial: the hand shows the swap
    env.harness.frame();
    Node* hand = TTHelper::getInstance()->guideTouchHand.get();
    ASSERT_NE(hand, nullptr);
    // The tutorial is already closed, so this press opens the pause.
    env.harness.back();
    Node* pause = dialog("PauseLayer");
    ASSERT_NE(pause, nullptr);
    // The walk starts at the engine scene, so that nodes hung beside the level scene are compared
    // with those inside it.
    Node* stage = scene->getParent();
    EXPECT_TRUE(drawnAbove(stage, pause, hand));
    EXPECT_TRUE(drawnAbove(stage, hand, scene->mapLayer));  // still over the board

    // A long cascade's word still growing when the moves run out: the offer covers it.
    scene->mapLayer->comboCount = 30;
    scene->mapLayer->showComboWord();
    std::vector<Node*> drawn;
    scene_probe::inDrawOrder(stage, drawn);
    Node* word = nullptr;
    for (Node* n : drawn)
        if (auto* s = dynamic_cast<Sprite*>(n); s && s->getFileName().find("combo_word") != std::string::npos)
            word = s;
    ASSERT_NE(word, nullptr);
    // No moves left with the target unmet: the update opens the extra-moves offer at once, while
    // the word is still on the screen.
    scene->movesUsed = scene->movesTotal;
    scene->updateInfo();
    Node* offer = dialog("GiftLayer");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(drawnAbove(stage, offer, word));
}

// Effects are checked by their ancestors: one that hangs below the board's clip node cannot draw
// outside the cells.
TEST_F(LevelScene, AColourBombsStrikesAndBurstsStayOnTheBoardsCells) {
    open("e1-10");
    MapLayer* board = scene->mapLayer;
    // Turns an ordinary piece into a colour bomb by hand. Effect, type and id describe the same
    // piece and are changed together.
    board::Piece* bomb = board->rules.state.pieceAt(5, 5);
    bomb->effect = board::COLOUR_BOMB;
    bomb->type = 0;
    bomb->id = board::kColourBombId;
    // Sets the bomb off against its neighbour at (5, 6), without a drag.
    ASSERT_TRUE(board->recursionEliminate(5, 5, 5, 6));
    // Flying, then landing (0.4 s), then the wave's removal: every effect is clipped to the cells.
    double t = 0;
    // Looks at 0.2, 0.45 and 0.75 s, one moment in each stage.
    for (double step : {0.2, 0.25, 0.3}) {
        env.harness.advance(step);
        t += step;
        std::vector<Node*> drawn;
        scene_probe::inDrawOrder(scene->getParent(), drawn);
        int effects = 0;
        for (Node* n : drawn) {
            if (!dynamic_cast<ParticleSystem*>(n)) continue;
            ++effects;
            // Climbs until it meets the clip node or runs out of parents; null at the end means
            // the effect hangs elsewhere.
            Node* up = n;
            while (up && up != board->clipNode)
                up = up->getParent();
            EXPECT_EQ(up, board->clipNode) << "an effect outside the board's cells at " << t << " s";
        }
        // At least one effect must be found at each moment, or the check above would have proved
        // nothing.
        EXPECT_GT(effects, 0);
    }
}

// The cases sit on the thresholds: 11 is the last count without a word, 71 still has the word of
// 48, and 72 moves on to the next. From 96 on the largest word stays.
TEST_F(LevelScene, ComboWordsGrowWithTheCascade) {
    const struct {
        int count;            // pieces and falls of the move
        const char* picture;  // null: no word
    } cases[] = {
        {11, nullptr},
        {12, "GameLayer/combo_word_3.png"},
        {24, "GameLayer/combo_word_5.png"},
        {36, "GameLayer/combo_word_7.png"},
        {48, "GameLayer/combo_word_9.png"},
        {71, "GameLayer/combo_word_9.png"},
        {72, "GameLayer/combo_word_12.png"},
        {96, "GameLayer/combo_word_16.png"},
        {300, "GameLayer/combo_word_16.png"},
    };
    open("e1-10");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        scene->mapLayer->comboCount = c.count;
        scene->mapLayer->showComboWord();
        // The word is found by its picture's file name, and an empty result stands for no word.
        std::vector<Node*> drawn;
        scene_probe::inDrawOrder(scene, drawn);
        std::string shown;
        for (Node* n : drawn)
            if (auto* s = dynamic_cast<Sprite*>(n);
                s && s->getFileName().find("combo_word") != std::string::npos)
                shown = s->getFileName();
        EXPECT_EQ(shown, c.picture ? c.picture : "");
        // Without this wait the next case could find the word of the one before.
        env.harness.advance(2);  // the word has gone
    }
}

TEST_F(LevelScene, AHurriedBonusKeepsTheIdleAdvertisementsQuietTime) {
    open("e1-10");
    // The bonus running: targets met, no result yet.
    scene->finished = true;
    scene->mapLayer->levelState = LevelState::TARGETS_MET;
    // A tap during the bonus speeds it up instead of touching the board.
    env.harness.tap(Vec2(320, 240));
    EXPECT_TRUE(scene->bonusHurried);
    // Time runs eight times as fast now. Were the advertisement's wait to follow it, 32 s would be
    // well past its 25 s limit.
    env.harness.advance(4);  // 32 s of hurried time
    EXPECT_EQ(hostCalls("showAdInterstitial", "8739"), 0u);
    // The result ends the hurry, and time runs normally again.
    scene->gameWin();
    EXPECT_FALSE(scene->bonusHurried);
    // The full wait still lies ahead after the win: nothing within 19.9 s, and one call by 25.1 s.
    env.harness.advance(19.9);
    EXPECT_EQ(hostCalls("showAdInterstitial", "8739"), 0u);
    env.harness.advance(5.2);
    EXPECT_EQ(hostCalls("showAdInterstitial", "8739"), 1u);
}
