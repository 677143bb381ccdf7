/*
 * Builds the task dialog from its layout, shows how far the star tasks and the daily tasks have
 * come, and pays out their rewards. Progress is not kept here: each refresh works it out again
 * from the player data and from numbers printed in the row's own labels. Opening the dialog finds
 * the widgets, shows the basic tab, then sorts, places and wires both lists. A collect tap grants
 * the reward first, then redraws the row and sends it to the last slot. basicOrder and dailyOrder
 * mirror the slots on screen, so placeRows must have filled them before moveRowLast can use them.
 */
#include "game/world/TaskLayer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/ui/Find.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"
#include "game/ui/DialogButtons.h"
#include "game/ui/TTHelper.h"

using engine::Node;
using engine::Vec2;
using engine::ui::Widget;
using player_keys::numbered;

namespace {
constexpr int kRowZ = 10;
constexpr float kBasicPitch = 125;
constexpr float kDailyPitch = 114;
const Vec2 kBasicTop(242, 583);
const Vec2 kDailyTop(237, 1541);
constexpr int kAllStars = TTDataManager::kLevelCount * 3;

// The integer a number label under root shows; 0 (with a log line) when it is missing.
int labelNumber(Node* root, const std::string& name, int id) {
    // Targets and level ranges live in the layout as text, so editing these labels there changes
    // the tasks themselves. Text that does not begin with a number also reads as 0, because atoi
    // reports no error.
    auto* label = engine::ui::find<engine::ui::TextAtlas>(root, name);
    if (!label) {
        engine::log("tasks: row %d has no number \"%s\"; reading 0", id, name.c_str());
        return 0;
    }
    return std::atoi(label->getString().c_str());
}
void setText(Node* root, const std::string& name, int done, int target) {
    if (auto* text = engine::ui::find<engine::ui::Text>(root, name))
        text->setString(std::to_string(done) + "/" + std::to_string(target));
}
void setBar(Node* root, int done, int target) {
    // A target of 0 gives an empty bar instead of a division by zero. The float factor keeps
    // fractions: 7 of 30 is 23.3 percent.
    if (auto* bar = engine::ui::find<engine::ui::LoadingBar>(root, "bar"))
        bar->setPercent(target > 0 ? done * 100.0f / target : 0);
}
// A row's reward mark, its collect button and its progress.
void showRow(Widget* row, const TaskLayer::Progress& p, const char* button, int shown) {
    if (!row) return;
    if (Widget* rewarded = engine::ui::find(row, "panel_reward/rewarded")) rewarded->setVisible(p.collected);
    if (Widget* get = engine::ui::find(row, button)) {
        // Lit from the value shown, not from p.done. A caller may cap that value at the target,
        // but no lower, or a finished row would stay dim.
        get->setBright(shown >= p.target);
        get->setVisible(!p.collected);
    }
    setText(row, "percent", shown, p.target);
}
// False, and the task left to collect, when its table gives it no reward (a damaged table):
// marked collected it would be used up for nothing.
bool grantTask(TaskKind kind, int id) {
    TTDataManager* data = TTDataManager::getInstance();
    data_tables::ItemCounts award = data->getTaskAward(kind, id);
    // Checked before anything is added or marked. On false the callers return at once, so the row
    // keeps both its button and its place.
    if (award.empty()) {
        engine::log("tasks: %s task %d has no reward in its table; left to collect",
                    kind == BASIC_TASK ? "basic" : "daily", id);
        return false;
    }
    for (const auto& [item, count] : award)
        data->addItem(item, count, true);
    data->setTaskAwarded(kind, id, true);
    return true;
}
}  // namespace

// The collected flag is tested first, so a collected row never counts as ready although its target
// is met. Example: 1 collected, 2 at 5/10, 3 at 12/10 and 4 at 9/9 give ready {3, 4}, open {2},
// collected {1}, and so 3, 4, 2, 1.
std::vector<int> TaskLayer::displayOrder(const std::vector<Progress>& rows) {
    std::vector<int> ready, open, collected;
    for (const Progress& p : rows) {
        if (p.collected)
            collected.push_back(p.id);
        else if (p.done >= p.target)
            ready.push_back(p.id);
        else
            open.push_back(p.id);
    }
    for (auto* group : {&ready, &open, &collected})
        std::sort(group->begin(), group->end());
    ready.insert(ready.end(), open.begin(), open.end());
    ready.insert(ready.end(), collected.begin(), collected.end());
    return ready;
}

TaskLayer* TaskLayer::create() {
    auto* layer = new TaskLayer();
    return engine::autoreleased(layer, layer->init());
}

bool TaskLayer::init() {
    if (!MyBaseLayer::init()) return false;
    setName("TaskLayer");
    if (!loadRootLayout(kLayout, "tasks", "no task dialog")) return false;
    dialog_buttons::onEnded(rootLayout, "bt_close", [this](Widget*) {
        TTHelper::getInstance()->playButtonSound();
        removeFromParent();
    });
    basicMark = engine::ui::find(rootLayout, "button_basic/selected");
    dailyMark = engine::ui::find(rootLayout, "button_daily/selected");
    basicTop = engine::ui::find(rootLayout, "panel_basic_top");
    dailyTop = engine::ui::find(rootLayout, "panel_daily_top");
    basicList = engine::ui::find<engine::ui::ScrollView>(rootLayout, "scroll_basic");
    dailyList = engine::ui::find<engine::ui::ScrollView>(rootLayout, "scroll_daily");
    if (!basicTop || !dailyTop || !basicList || !dailyList)
        engine::log("tasks: \"%s\" lacks a header or a list; showing what there is", kLayout);
    // showTab fades the header node alone; cascading hands that opacity on to the bar and text
    // inside it.
    for (Node* top : {basicTop, dailyTop})
        if (top) top->setCascadeOpacityEnabled(true);
    // Makes the handler for one tab. The flag is captured by value because the handler runs long
    // after init has returned. A tap on the tab already shown does nothing, so its header does not
    // fade again.
    auto tab = [this](bool basic) {
        return [this, basic](Widget*) {
            if (basicShown == basic) return;
            TTHelper::getInstance()->playButtonSound();
            showTab(basic, true);
        };
    };
    dialog_buttons::onEnded(rootLayout, "button_basic", tab(true));
    dialog_buttons::onEnded(rootLayout, "button_daily", tab(false));

    // Sets one tab visible and the other hidden, whatever the layout file was saved with, and
    // without a fade on opening.
    showTab(true, false);
    initBasic();
    initDaily();
    return true;
}

// Switches mark, header and list together. Any of the six may be null after an incomplete layout,
// hence the check on each.
void TaskLayer::showTab(bool basic, bool fadeIn) {
    basicShown = basic;
    const std::initializer_list<Node*> basicTab = {basicMark, basicTop, basicList};
    const std::initializer_list<Node*> dailyTab = {dailyMark, dailyTop, dailyList};
    for (Node* n : basic ? basicTab : dailyTab)
        if (n) n->setVisible(true);
    for (Node* n : basic ? dailyTab : basicTab)
        if (n) n->setVisible(false);
    Node* shownTop = basic ? basicTop : dailyTop;
    if (shownTop && fadeIn) {
        shownTop->setOpacity(0);
        shownTop->runAction(engine::FadeTo::create(0.5f, 255));
    }
}

// Both lists --------------------------------------------------------------

Widget* TaskLayer::listRow(bool basic, int id) const {
    return basic ? basicRow(id) : dailyRow(id);
}

void TaskLayer::placeRows(bool basic) {
    int count = basic ? TTDataManager::kBasicTaskCount : TTDataManager::kDailyTaskCount;
    std::vector<Progress> rows;
    // A row the layout lacks is left out here, so it leaves no gap, and the second loop can use
    // listRow's result unchecked.
    for (int id = 1; id <= count; ++id)
        if (listRow(basic, id)) rows.push_back(basic ? basicProgress(id) : dailyProgress(id));
    std::vector<int>& order = basic ? basicOrder : dailyOrder;
    order = displayOrder(rows);
    Vec2 top = basic ? kBasicTop : kDailyTop;
    float pitch = basic ? kBasicPitch : kDailyPitch;
    for (size_t k = 0; k < order.size(); ++k) {
        int id = order[k];
        Widget* row = listRow(basic, id);
        // The slot comes from the place in the order, not from the id. Basic slots 0, 1 and 2 lie
        // at y 583, 458 and 333.
        row->setPosition(top - Vec2(0, pitch * k));
        row->setLocalZOrder(kRowZ);
        if (Widget* get = engine::ui::find(row, basic ? "get_reward" : "get_award")) {
            get->setTag(id);
            // Bound to the task id and not to the slot, so the button still collects the right
            // task after moveRowLast has shifted the rows.
            dialog_buttons::onEnded(get, [this, basic, id](Widget*) {
                basic ? getBasicAwardCallback(id) : getDailyAwardCallback(id);
            });
        }
        basic ? updateBasic(id) : updateDaily(id);
    }
}

// Basic tasks -------------------------------------------------------------

Widget* TaskLayer::basicRow(int id) const {
    return engine::ui::find(basicList, numbered("task_%d", id));
}

// Sums the stars over the level range printed on the row; the target is three stars for each
// level. Labels 11 and 20 cover ten levels and give a target of 30. The range is clamped to
// existing levels, so a missing start label, read as 0, becomes level 1, and a reversed range
// gives a target of 0 rather than a negative one.
TaskLayer::Progress TaskLayer::basicProgress(int id) const {
    Widget* row = basicRow(id);
    int start = std::max(labelNumber(row, "start_level", id), 1);
    int end = std::min(labelNumber(row, "end_level", id), TTDataManager::kLevelCount);
    TTDataManager* data = TTDataManager::getInstance();
    Progress p{id, 0, std::max(end - start + 1, 0) * 3, data->haveTaskAwarded(BASIC_TASK, id)};
    for (int level = start; level <= end; ++level)
        p.done += data->getLevelStar(level);
    return p;
}

void TaskLayer::initBasic() {
    placeRows(true);
}

void TaskLayer::updateBasic(int id) {
    Progress p = basicProgress(id);
    Widget* row = basicRow(id);
    showRow(row, p, "get_reward", p.done);
    setBar(row, p.done, p.target);
}

void TaskLayer::updateBasicTop() {
    TTDataManager* data = TTDataManager::getInstance();
    int total = 0;
    for (int level = 1; level <= TTDataManager::kLevelCount; ++level)
        total += data->getLevelStar(level);
    setBar(basicTop, total, kAllStars);
    setText(basicTop, "percent", total, kAllStars);
}

void TaskLayer::getBasicAwardCallback(int id) {
    TTHelper::getInstance()->playButtonSound();
    if (!grantTask(BASIC_TASK, id)) return;
    // Must follow grantTask: updateBasic reads the collected flag anew, and that hides the button
    // and shows the reward mark.
    updateBasic(id);
    moveRowLast(true, id);
}

// Daily tasks -------------------------------------------------------------

Widget* TaskLayer::dailyRow(int id) const {
    return engine::ui::find(dailyList, numbered("task_%d", id));
}

TaskLayer::Progress TaskLayer::dailyProgress(int id) const {
    TTDataManager* data = TTDataManager::getInstance();
    // Tasks i and i + 7 count the same event.
    int count = data->getDailyTaskCount(static_cast<TaskType>((id - 1) % kTaskTypeCount));
    // Ids count from 1 and event types from 0, so ids 1 and 8 both read type 0. Two such tasks
    // share one count and differ by the target in their label.
    return {id, count, labelNumber(engine::ui::find(dailyRow(id), "word"), "number", id),
            data->haveTaskAwarded(DAILY_TASK, id)};
}

void TaskLayer::initDaily() {
    // Fourteen tasks at 15 points make 210. Counting from 0, the last tier at 200 needs all
    // fourteen, since thirteen give only 195.
    dailyPointMax = TTDataManager::kDailyTaskCount * kPointsPerTask;
    placeRows(false);
    for (int tier = 1; tier <= TTDataManager::kDailyPointTiers; ++tier) {
        Widget* award = engine::ui::find(dailyTop, numbered("target_%d", tier) + "/award");
        if (!award) continue;
        award->setTag(tier);
        dialog_buttons::onEnded(award, [this, tier](Widget*) { dailyPointAwardCallback(tier); });
    }
    updateDailyTop();
    // The star total in the basic header is filled here too, not in initBasic.
    updateBasicTop();
}

void TaskLayer::updateDaily(int id) {
    Progress p = dailyProgress(id);
    // Capped for display: a count of 12 with a target of 10 shows 10/10, and since that equals the
    // target the button still lights up.
    showRow(dailyRow(id), p, "get_award", std::min(p.done, p.target));
}

void TaskLayer::updateDailyTop() {
    TTDataManager* data = TTDataManager::getInstance();
    setBar(dailyTop, data->dailyTaskPoint, dailyPointMax);
    for (int tier = 1; tier <= TTDataManager::kDailyPointTiers; ++tier) {
        Widget* award = engine::ui::find(dailyTop, numbered("target_%d", tier) + "/award");
        if (!award) continue;
        // This method runs again after every collection, so each tier is first set upright and
        // stopped. Otherwise a collected tier would go on wiggling, and a ready one would get a
        // second endless action on top of the first.
        award->setRotation(0);
        award->stopAllActions();
        bool collected = data->dailyPointAwarded[tier - 1];
        if (Node* check = award->getChildByName("check")) check->setVisible(collected);
        // Tiers count from 1 and the arrays from 0. With 105 points and tier 1 collected, only
        // tier 2 is ready: it needs 100, and tier 3 needs 200.
        bool ready = !collected && data->dailyTaskPoint >= kTierThresholds[tier - 1];
        award->setBright(ready);
        if (!ready) continue;
        // A ready tier wiggles until it is collected.
        award->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::CallFunc::create([award] { award->setRotation(45); }),
                                     engine::EaseElasticOut::create(engine::RotateTo::create(0.5f, 0), 0.3f),
                                     engine::DelayTime::create(0.5f))));
    }
}

void TaskLayer::getDailyAwardCallback(int id) {
    TTHelper::getInstance()->playButtonSound();
    if (!grantTask(DAILY_TASK, id)) return;
    // Points are added only after a successful grant. The header is refreshed last because these
    // points may have made a tier ready.
    TTDataManager::getInstance()->dailyTaskPoint += kPointsPerTask;
    updateDaily(id);
    moveRowLast(false, id);
    updateDailyTop();
}

void TaskLayer::dailyPointAwardCallback(int tier) {
    TTHelper::getInstance()->playButtonSound();
    TTDataManager* data = TTDataManager::getInstance();
    // Set before the refresh, which reads it to stop the wiggle and show the check mark.
    data->dailyPointAwarded[tier - 1] = true;
    updateDailyTop();
    data->addItem(TTItem::GOLD, kTierGold[tier - 1], true);
}

void TaskLayer::moveRowLast(bool basic, int id) {
    std::vector<int>& order = basic ? basicOrder : dailyOrder;
    float pitch = basic ? kBasicPitch : kDailyPitch;
    int rows = basic ? TTDataManager::kBasicTaskCount : TTDataManager::kDailyTaskCount;
    // Slots are centre positions. For five basic rows the last one is at 583 - 4 * 125 = 83.
    Vec2 lastSlot = (basic ? kBasicTop : kDailyTop) - Vec2(0, pitch * (rows - 1));
    auto at = std::find(order.begin(), order.end(), id);
    // An id in the order had a row when placeRows ran, so past this point the row is used without
    // a null check.
    if (at == order.end()) return;
    Widget* collected = listRow(basic, id);
    // Anchored at its top, so shrinking keeps the top edge where it is.
    float height = collected->getContentSize().height * collected->getScaleY();
    collected->setAnchorPoint(Vec2(0.5f, 1.0f));
    // Below the other rows, so those sliding up cover the shrinking one.
    collected->setLocalZOrder(0);
    // Moving the anchor from the centre to the top edge would drop the row by half its height;
    // this lifts it back. A row 100 high goes up by 50.
    collected->setPosition(collected->getPosition() + Vec2(0, height / 2));
    collected->runAction(engine::Sequence::create(engine::ScaleTo::create(1.0f, 1.0f, 0.0f),
                                                  engine::CallFunc::create([collected, lastSlot] {
                                                      // The centre anchor has to come back before the row
                                                      // reappears, because lastSlot is measured for it.
                                                      collected->setAnchorPoint(Vec2(0.5f, 0.5f));
                                                      collected->setLocalZOrder(kRowZ);
                                                      collected->setPosition(lastSlot);
                                                      collected->setScale(1.0f);
                                                  })));
    // Only rows below the collected one move, each by one slot, in the same second the shrinking
    // takes.
    for (auto below = at + 1; below != order.end(); ++below)
        if (Widget* next = listRow(basic, *below))
            next->runAction(engine::EaseBounceOut::create(engine::MoveBy::create(1.0f, Vec2(0, pitch))));
    // Done after the loop, since erasing invalidates the iterators it walks with. Collecting 3
    // from 3, 4, 2, 1 leaves 4, 2, 1, 3; ids are sorted again only when the dialog is next built.
    order.erase(at);
    order.push_back(id);
}
