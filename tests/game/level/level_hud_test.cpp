/*
 * Opens a real level scene on a fixture board and checks what its HUD displays: target slots,
 * moves, score, star bar, guide hand, music and placement. Most tests write the scene's counters
 * directly and call the matching update method, then read the widgets back, so a display can be
 * checked without playing. Two tests drag a real move instead and run frames until the board has
 * answered. The tests near the end cover a scene without its layout and a screen taller than the
 * design. Expected numbers are worked out for the fixture's targets and layout, so a change to
 * either moves them.
 */
#include <gtest/gtest.h>

#include "LevelStage.h"
#include "LogCapture.h"
#include "engine/ui/ImageView.h"
#include "game/board/BoardGeometry.h"
#include "game/ui/TTHelper.h"

using namespace engine;

namespace {

// The HUD of a level scene around a fixture board of the given targets.
class LevelHud : public LevelStage {
protected:
    // Slots are numbered from 1 in the layout, while the tables below count from 0, hence the k -
    // 1 there.
    ui::Widget* slot(int k) const { return widget("target_" + std::to_string(k)); }
    static Node* child(Node* parent, const std::string& name) { return parent->getChildByName(name); }
    // The cast is unchecked, so the node passed in must be a target slot whose "number" child is a
    // TextAtlas.
    static std::string numberOf(Node* slot) {
        return static_cast<ui::TextAtlas*>(slot->getChildByName("number"))->getString();
    }
};

// Slots are filled by sorted key, not in the order the targets are written: "o3-4 e5-9 e1-10"
// gives e1 in slot 1, e5 in slot 2 and o3 in slot 3. The places depend on how many targets there
// are, so slot 1 sits at (87, 99) when alone and at (121, 99) beside a second.
TEST_F(LevelHud, TargetSlotsShowTheTargetsInKeyOrderAtTheirPlaces) {
    struct Case {
        std::string targets;
        std::vector<Vec2> places;
        std::vector<std::string> pictures, numbers;
        float scale;  // fewer targets, bigger slots
    } cases[] = {
        {"e2-12", {{87, 99}}, {"element/e_2_0.png"}, {"12"}, 1.4f},
        {"e2-12 e3-5", {{121, 99}, {45, 99}}, {"element/e_2_0.png", "element/e_3_0.png"}, {"12", "5"}, 1.2f},
        {"o3-4 e5-9 e1-10",
         {{121, 75}, {45, 75}, {84, 135}},
         {"element/e_1_0.png", "element/e_5_0.png", "obstruction/ob_3.png"},
         {"10", "9", "4"},
         1.05f},
        {"e1-1 e2-2 e3-3 e4-4 e5-5 e6-6",
         {{121, 52}, {48, 52}, {30, 120}, {89, 158}, {143, 119}, {87, 99}},
         {"element/e_1_0.png", "element/e_2_0.png", "element/e_3_0.png", "element/e_4_0.png",
          "element/e_5_0.png", "element/e_6_0.png"},
         {"1", "2", "3", "4", "5", "6"},
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targets);
        open(c.targets);
        ASSERT_EQ(scene->targetWidgets.size(), c.places.size());
        // Walks the unused slots too, so that one left over from a level with more targets, or
        // shown by the layout, is caught.
        for (int k = 1; k <= GameScene::kTargetSlots; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            ui::Widget* s = slot(k);
            bool used = k <= static_cast<int>(c.places.size());
            EXPECT_EQ(s->isVisible(), used);
            // The table has no entries for unused slots; going on would index past the end of its
            // vectors.
            if (!used) continue;
            EXPECT_EQ(s->getPosition(), c.places[k - 1]);
            EXPECT_FLOAT_EQ(s->getScale(), c.scale);
            EXPECT_EQ(static_cast<ui::ImageView*>(s)->getFile(), c.pictures[k - 1]);
            // The file name alone would match even if the picture had not been loaded.
            EXPECT_NE(static_cast<ui::ImageView*>(s)->getTexture(), nullptr);
            EXPECT_EQ(numberOf(s), c.numbers[k - 1]);
            EXPECT_TRUE(child(s, "number")->isVisible());
            EXPECT_FALSE(child(s, "finish")->isVisible());
        }
    }
}

// The label shows the total less the moves used: 20 - 19 leaves "1". At 20 used the text is still
// set to "0", but the label is hidden.
TEST_F(LevelHud, MovesLeftShowUntilNoneAreLeft) {
    open("e1-10", 20);
    EXPECT_EQ(scene->stepLabel->getString(), "20");
    struct Case {
        int used;
        std::string shown;
        bool visible;
    } cases[] = {{1, "19", true}, {19, "1", true}, {20, "0", false}};
    for (const Case& c : cases) {
        scene->movesUsed = c.used;
        scene->updateStepInfo();
        EXPECT_EQ(scene->stepLabel->getString(), c.shown) << c.used;
        EXPECT_EQ(scene->stepLabel->isVisible(), c.visible) << c.used;
    }
}

TEST_F(LevelHud, AMetTargetShowsItsTickInsteadOfItsNumber) {
    open("e1-10 e2-5");
    ui::Widget* first = scene->targetWidgets.at("e1");
    ui::Widget* second = scene->targetWidgets.at("e2");

    // A landed flight redraws the count without calling it a change.
    scene->collected["e1"] = 4;
    // Redraws the numbers from the collected counts: 10 wanted less 4 collected leaves 6.
    scene->updateTargetInfoText();
    EXPECT_EQ(numberOf(first), "6");

    // Over-collecting stays at the tick; the other slot keeps its number.
    scene->collected["e1"] = 13;
    scene->collected["e2"] = 1;
    // With 13 of 10 collected a plain difference would be -3, so the tick replaces the number. The
    // second target is unmet, 5 - 1 = 4, and must be left with its number.
    scene->updateTargetInfo();
    EXPECT_TRUE(child(first, "finish")->isVisible());
    EXPECT_FALSE(child(first, "number")->isVisible());
    EXPECT_EQ(numberOf(second), "4");
    EXPECT_TRUE(child(second, "number")->isVisible());
    EXPECT_FALSE(child(second, "finish")->isVisible());
}

// Meeting the targets fills the first 40 percent and lights the first star; bonus moves fill the
// rest, with stars at 70 and 100.
TEST_F(LevelHud, StarBarFillsByTargetsThenByBonusMoves) {
    open("e1-7", 20);
    auto* bar = static_cast<ui::LoadingBar*>(widget("bar"));
    ASSERT_EQ(scene->starBar, bar);
    float width = bar->getContentSize().width;
    // Taken before the first update, so the last check of the loop proves that the tail moves
    // sideways only.
    float tailY = child(bar, "bar_tail")->getPositionY();
    // One step after another on the same bar: stars once lit stay lit.
    struct Step {
        bool finished;
        int remaining, bonusMoves;
        // Targets use whole-number division: 3 of 7 collected gives 3 * 40 / 7 = 17. Each bonus
        // move then adds 7.5 to what the bar already holds: 40 + 4 * 7.5 = 70, then 3 more make
        // 92.5, 1 more makes 100, and a further 4 stay capped there.
        float percent;
        int stars;
    } steps[] = {
        {false, 7, 0, 0, 0},   {false, 4, 0, 17, 0}, {false, 0, 0, 40, 1}, {true, 0, 4, 70, 2},
        {true, 0, 3, 92.5, 2}, {true, 0, 1, 100, 3}, {true, 0, 4, 100, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "remaining " << s.remaining << " bonus " << s.bonusMoves);
        scene->finished = s.finished;
        // The bar keeps its fill between calls, so the steps depend on their order and cannot be
        // run singly.
        scene->updateStarBarInfo(s.remaining, s.bonusMoves);
        EXPECT_FLOAT_EQ(bar->getPercent(), s.percent);
        for (int i = 1; i <= 3; ++i) {
            Node* star = child(bar, "star" + std::to_string(i) + "_bg");
            EXPECT_EQ(child(star, "star")->isVisible(), i <= s.stars) << "star " << i;
            EXPECT_EQ(child(star, "star_effect")->isVisible(), i <= s.stars) << "star " << i;
        }
        // The tail marks the end of the fill, so its x is the same share of the bar's width as the
        // percentage.
        EXPECT_FLOAT_EQ(child(bar, "bar_tail")->getPositionX(), s.percent * width / 100);
        EXPECT_FLOAT_EQ(child(bar, "bar_tail")->getPositionY(), tailY);
    }
}

TEST_F(LevelHud, SettlingShowsTheScoreCountingUpToIt) {
    open("e1-10");
    scene->score = 1200;
    scene->updateInfo();
    env.harness.advance(GameScene::kScoreCountTime / 2);
    // Strict bounds on both sides show that a count is running, without fixing how fast it goes at
    // the middle.
    int halfway = std::stoi(scene->scoreLabel->getString());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1200);
    env.harness.advance(GameScene::kScoreCountTime / 2);
    EXPECT_EQ(scene->scoreLabel->getString(), "1200");
    // From there on to the next score, not from 0 again.
    scene->score = 1500;
    scene->updateInfo();
    // A single frame is enough to tell the cases apart: a count restarted from 0 would still be
    // far below 1200 here.
    env.harness.frame();
    EXPECT_GE(std::stoi(scene->scoreLabel->getString()), 1200);
    env.harness.advance(GameScene::kScoreCountTime);
    EXPECT_EQ(scene->scoreLabel->getString(), "1500");
}

TEST_F(LevelHud, EachWaveShowsItsPointsWhereItsPiecesWent) {
    open("e6-10");
    MapLayer* board = scene->mapLayer;
    // The fixture's one move lines up three 6s at the top right: one wave of 300.
    Vec2 from = board->mapNode->convertToWorldSpace(board::cellCentre(8, 9));
    env.harness.drag(from, board->mapNode->convertToWorldSpace(board::cellCentre(9, 9)));
    // Looks at the scene's direct children only. The HUD's own counts lie deeper, inside the
    // layout, and so are not mistaken for floating points.
    auto floating = [&] {
        std::vector<ui::TextAtlas*> found;
        for (Node* child : scene->getChildren())
            if (auto* n = dynamic_cast<ui::TextAtlas*>(child)) found.push_back(n);
        return found;
    };
    // Stops at the first frame that has a number, since the number lives for less than a second;
    // the limit of 60 frames keeps a missing one from hanging the test.
    for (int i = 0; i < 60 && floating().empty(); ++i)
        env.harness.frame();
    auto points = floating();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->getString(), "300");
    EXPECT_EQ(points[0]->getLocalZOrder(), BoardEvents::kOverBoardZOrder);
    // Where the three went: the middle of (9, 7), (9, 8), (9, 9).
    Vec2 middle = board->mapNode->convertToWorldSpace(board::cellCentre(9, 8));
    EXPECT_LT(points[0]->getPosition().distance(middle), 2.0f);
    // The number is gone within a second.
    WeakPtr<Node> shown(points[0]);
    // The vector holds raw pointers, which dangle once the node is freed. The weak pointer was
    // taken beforehand and reads null instead.
    env.harness.advance(1.0);
    EXPECT_EQ(shown.get(), nullptr);
}

// The hand comes at three moves left: 20 - 16 = 4 shows none, 20 - 17 = 3 shows it.
TEST_F(LevelHud, NearlyOutOfMovesTheHandPointsAtTheExtraMovesItem) {
    open("e1-10", 20);
    TTHelper* helper = TTHelper::getInstance();
    scene->movesUsed = 16;
    scene->updateInfo();
    EXPECT_EQ(helper->guideHand.get(), nullptr);
    scene->movesUsed = 17;
    scene->updateInfo();
    ASSERT_NE(helper->guideHand.get(), nullptr);
    Node* item = widget("item_4");
    // The item's position is relative to its parent, so it is converted before it is compared with
    // the hand's.
    EXPECT_EQ(helper->guideHand->getPosition(), item->getParent()->convertToWorldSpace(item->getPosition()));
    // Cleared so that the last check sees a hand only if the next update brings one; the moves
    // stay at 17 used, and just the board's state differs.
    helper->removeGuideHand();
    // Targets met: the bonus is running, no hand.
    scene->mapLayer->levelState = LevelState::TARGETS_MET;
    scene->updateInfo();
    EXPECT_EQ(helper->guideHand.get(), nullptr);
}

TEST_F(LevelHud, TheBoardSitsInItsPanelUnderTheBottle) {
    open("e1-10");
    Node* panel = widget("panel_map");
    ASSERT_EQ(scene->mapLayer->getParent(), panel);
    EXPECT_EQ(panel->getLocalZOrder(), 1);
    // The board is placed by its middle, not its corner: the middle of the map falls on the
    // panel's centre line at height 525, whatever cells the map uses.
    EXPECT_EQ(scene->mapLayer->getPosition(),
              Vec2(panel->getContentSize().width * 0.5f - scene->mapLayer->getMapMidX(),
                   525 - scene->mapLayer->getMapMidY()));
    EXPECT_EQ(scene->rootLayout->getParent(), scene);
    EXPECT_GT(scene->rootLayout->getNumberOfRunningActions(), 0u);  // the layout's timeline
    ASSERT_NE(scene->bottleSprite, nullptr);
    EXPECT_EQ(scene->bottleSprite->getLocalZOrder(), 13);
    EXPECT_EQ(scene->bottleSprite->getPosition(), Vec2(533, 1041));
    EXPECT_EQ(static_cast<ui::TextAtlas*>(widget("level"))->getString(), "7");
    TTDataManager* data = TTDataManager::getInstance();
    EXPECT_EQ(static_cast<ui::ImageView*>(widget("head"))->getFile(),
              data->getRoleFileName(data->getCurRole()));
    // The extra-moves item is the fourth widget, so its reported place must be that widget's own.
    EXPECT_EQ(scene->getItemPos(TTItem::STEP_5), widget("item_4")->getPosition());
}

TEST_F(LevelHud, FightMusicPlaysInTheLevelAndTheMainThemeAfterIt) {
    open("e1-10");
    EXPECT_EQ(env.harness.audio().currentMusic(), "sound/fight_bgm.ogg");
    Director::getInstance()->replaceScene(Scene::create());
    // The change of scene needs a frame to run before the music is read.
    env.harness.frame();
    EXPECT_EQ(env.harness.audio().currentMusic(), "sound/main_bgm.ogg");
}

TEST_F(LevelHud, ALandingPieceBurstsOutOfItsSlot) {
    open("e3-10");
    ui::Widget* target = scene->targetWidgets.at("e3");
    // The burst is recognised by the change in the child count, so this is read before the calls;
    // two calls with one real target must add one node.
    size_t before = scene->getChildrenCount();
    scene->showTargetArrival("e3", "element/e_3_0.png", 0.5f);
    scene->showTargetArrival("e9", "element/e_9_0.png", 0.5f);  // not a target: nothing
    ASSERT_EQ(scene->getChildrenCount(), before + 1);
    Node* burst = nullptr;
    // The burst is told from the other direct children by being a sprite that is not the bottle.
    for (Node* c : scene->getChildren())
        if (dynamic_cast<Sprite*>(c) && c != scene->bottleSprite) burst = c;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), target->getParent()->convertToWorldSpace(target->getPosition()));
    EXPECT_EQ(burst->getLocalZOrder(), target->getLocalZOrder() - 1);  // under the HUD until the piece lands
    // Just past the 0.5 s delay given above, when the piece has landed and the burst moves in
    // front of its slot.
    env.harness.advance(0.55);
    EXPECT_EQ(burst->getLocalZOrder(), target->getLocalZOrder() + 1);
    // By now the burst must have removed itself, or arrivals would pile up on the scene.
    env.harness.advance(0.6);
    EXPECT_EQ(scene->getChildrenCount(), before);
}

TEST_F(LevelHud, APlayedMoveCountsDownItsTargetSlot) {
    open("e6-10");
    MapLayer* board = scene->mapLayer;
    // The fixture's one move lines up three 6s at the top right.
    env.harness.drag(board->mapNode->convertToWorldSpace(board::cellCentre(8, 9)),
                     board->mapNode->convertToWorldSpace(board::cellCentre(9, 9)));
    // Waiting on canTouchMap alone could end before the move has been counted, so both conditions
    // are needed. The limit of 1800 frames ends a board that does not settle.
    for (int i = 0; i < 60 * 30 && (scene->movesUsed == 0 || !board->canTouchMap()); ++i)
        env.harness.frame();
    env.harness.advance(2);  // the last flights land
    ASSERT_EQ(scene->movesUsed, 1);
    int left = scene->remainingOf("e6");
    // The three 6s leave 10 - 3 = 7, but pieces falling in may match again and take more, so this
    // is an upper bound and the checks below use the actual number.
    EXPECT_LE(left, 7);
    EXPECT_EQ(numberOf(scene->targetWidgets.at("e6")), std::to_string(left));
    EXPECT_EQ(scene->stepLabel->getString(), "19");
    EXPECT_EQ(scene->scoreLabel->getString(), std::to_string(scene->score));
    // The same whole-number share of 40 percent as in the star bar test: with 7 left, 3 * 40 / 10
    // = 12.
    EXPECT_FLOAT_EQ(scene->starBar->getPercent(), ((10 - left) * 40) / 10);
}

// Built on BoardStage directly, so no layout is there to load. The rules must go on without
// widgets: the board hangs on the scene itself, and collecting 10 of e1 still decides the level.
TEST(LevelHudWithoutLayout, TheLevelStillCountsAndDecides) {
    testing_support::LogCapture log;
    LevelMapFixture map;
    map.rows = Grid::noLines().rows();
    BoardStage stage(map);
    ASSERT_NE(stage.scene, nullptr);
    EXPECT_EQ(stage.scene->rootLayout, nullptr);
    EXPECT_EQ(log.count("no level layout"), 1u);
    EXPECT_EQ(stage.board->getParent(), stage.scene);
    stage.scene->collected["e1"] = 10;
    stage.scene->updateInfo();
    EXPECT_TRUE(stage.scene->finished);
    EXPECT_EQ(stage.board->levelState, LevelState::TARGETS_MET);
    // There is no slot to burst from, so the call has to return without touching one.
    stage.scene->showTargetArrival("e1", "element/e_1_0.png", 0.1f);
    // With no item widgets to ask, different items get the same fallback place.
    EXPECT_EQ(stage.scene->getItemPos(TTItem::BOMB), stage.scene->getItemPos(TTItem::SHOVEL));
}

}  // namespace

// With the width fixed at 640, a 390 x 844 frame is 844 * 640 / 390, about 1385 units high, which
// is 249 more than the design's 1136. The view is set before the level opens, because the scene
// arranges itself for the size it finds then.
TEST_F(LevelHud, OnATallScreenTheHudKeepsToTheTopTheItemsToTheBottomAndTheBoardBetween) {
    // A 390 x 844 phone: 249 design units taller than 9:16.
    env.harness.view().setFrameSize(Size(390, 844));
    env.harness.view().setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_WIDTH);
    open("e1-10");
    // The widgets hang on different parents, so their heights can be compared only in world
    // coordinates.
    auto worldY = [](Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()).y; };
    EXPECT_FLOAT_EQ(widget("root")->getContentSize().height, 1385);
    EXPECT_FLOAT_EQ(worldY(widget("pause")), 1096 + 249);
    EXPECT_FLOAT_EQ(worldY(widget("jar")), 940 + 249);
    EXPECT_NEAR(worldY(widget("item_1")), 140, 30);  // it floats a little
    EXPECT_EQ(scene->bottleSprite->getPosition(), Vec2(533, 1041 + 249));
    // Midway between the jar's foot and the item bar's top, both where they went.
    EXPECT_FLOAT_EQ(scene->mapLayer->getPositionY(),
                    (852 + 249 + 198) / 2.0f - scene->mapLayer->getMapMidY());
    // The background covers the whole height.
    Node* picture = widget("bg_picture");
    // The content size leaves out the node's own scale, so the two are multiplied to get the
    // height covered.
    EXPECT_GE(picture->getContentSize().height * picture->getScaleY(), 1385);
}
