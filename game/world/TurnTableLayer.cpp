/*
 * Runs a wheel of ten sectors with weighted prizes. A spin draws the sector and adds the prize to
 * the player data at once; the turning, the ticks, the words and the flying icon only present a
 * result already settled. runTable starts the turn and the ticker, and land, called when the turn
 * ends, stops the ticker, lights the buttons and sends the icon to the inventory row. The actions
 * on the wheel and on the prize words carry tags, so that a new spin can replace what is left of
 * the previous one.
 */
#include "game/world/TurnTableLayer.h"

#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Find.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/TTDataManager.h"
#include "game/services/ZOrders.h"
#include "game/ui/DialogButtons.h"
#include "game/ui/TTHelper.h"
#include "game/ui/WorldPosition.h"

using engine::ui::Widget;
using player_keys::numbered;

namespace {
constexpr int kLights = 20;
constexpr int kSpinTag = 7;
constexpr int kPrizeWordTag = 8;
constexpr const char* kTickKey = "wheel_ticks";
constexpr float kSpinSeconds = 3.0f;
constexpr float kFlightSeconds = 1.0f;
const engine::Vec2 kPrizeStart(326, 745);
// The inventory row at the bottom, in layout order.
constexpr TTItem kBottomSlots[] = {TTItem::TALISMAN, TTItem::BOMB,        TTItem::SHOVEL,
                                   TTItem::STEP_5,   TTItem::ENERGY_HUGE, TTItem::GOLD};

engine::Node* bottomSlot(engine::Node* root, TTItem item) {
    // The node name holds the numeric value of the enum, so renumbering TTItem would break the
    // match with the layout.
    return engine::ui::find(root, "bottom_panel/" + numbered("item_%d", static_cast<int>(item)));
}
}  // namespace

// Percent chances; index i belongs to sector i + 1. They add up to 100, matching the draw from 0
// to 99. With a smaller sum, the highest draws would find no sector.
const std::array<int, TurnTableLayer::kSectors> TurnTableLayer::_rate = {0, 6, 8, 6, 6, 6, 40, 3, 20, 5};

const std::map<int, std::map<TTItem, int>>& TurnTableLayer::prizeTable() {
    // Built once and returned by reference, so the find() and end() results callers compare belong
    // to the same map.
    static const std::map<int, std::map<TTItem, int>> table = {
        {1, {{TTItem::GOLD, 500}}},    {2, {{TTItem::SHOVEL, 1}}},      {3, {{TTItem::GOLD, 100}}},
        {4, {{TTItem::STEP_5, 1}}},    {5, {{TTItem::GOLD, 200}}},      {6, {{TTItem::BOMB, 1}}},
        {7, {{TTItem::GOLD, 20}}},     {8, {{TTItem::ENERGY_HUGE, 1}}}, {9, {{TTItem::GOLD, 50}}},
        {10, {{TTItem::TALISMAN, 1}}},
    };
    return table;
}

int TurnTableLayer::sectorForDraw(long r) {
    // Bounds start from sector 2's chance: sector 1's chance is never added, so it is never drawn.
    int bound = 0;
    // The running bounds are 0, 6, 14, 20, 26, 32, 72, 75, 95 and 100, and the first one above r
    // wins. So 0 to 5 give sector 2, 6 gives sector 3, 32 to 71 give sector 7 and 99 gives sector
    // 10. A draw of 100 or more passes them all and yields -1.
    for (int i = 0; i < kSectors; ++i) {
        if (i > 0) bound += _rate[i];
        if (r < bound) return i + 1;
    }
    return -1;
}

std::string TurnTableLayer::prizeWords(int sector) {
    auto prize = prizeTable().find(sector);
    // A sector without a prize, such as -1, gives an empty text, and showPrizeWords then shows
    // nothing.
    if (prize == prizeTable().end()) return "";
    std::string words;
    for (const auto& [item, count] : prize->second) {
        if (!words.empty()) words += ", ";
        words += std::to_string(count) + " " + TTDataManager::getInstance()->getItemName(item);
    }
    return words;
}

TurnTableLayer* TurnTableLayer::create(bool free) {
    auto* layer = new TurnTableLayer();
    return engine::autoreleased(layer, layer->initWithFree(free));
}

bool TurnTableLayer::initWithFree(bool free) {
    if (!MyBaseLayer::init()) return false;
    setName("TurnTableLayer");
    _free = free;
    if (!loadRootLayout(kLayout, "lucky wheel", "no wheel this time")) return false;
    if (Widget* lights = engine::ui::seekWidgetByName(rootLayout, "light_panel")) lights->setVisible(false);

    _body = engine::ui::find(rootLayout, "body");
    _prizeWord = engine::ui::find(rootLayout, "prize_word");
    if (_prizeWord) _prizeWord->setVisible(false);
    _close = dialog_buttons::onEnded(rootLayout, "bt_close", [this](Widget*) {
        TTHelper::getInstance()->playButtonSound();
        close();
    });
    auto spinCallback = [this](Widget*) {
        TTHelper::getInstance()->playButtonSound();
        // runTable has added the prize by the time it returns, so the save below includes it while
        // the wheel is still turning.
        runTable();
        // The free spin is marked used when the wheel opens; its prize must not wait for a
        // later save, or a game ended meanwhile keeps the mark and loses the prize.
        TTDataManager::getInstance()->saveData();
    };
    _freeButton = dialog_buttons::onEnded(rootLayout, "bt_free", spinCallback);
    _sure = dialog_buttons::onEnded(rootLayout, "bt_sure", spinCallback);
    dialog_buttons::onEnded(rootLayout, "cover", spinCallback);
    if (_freeButton) _freeButton->setVisible(free);
    if (_sure) _sure->setVisible(!free);
    if (!_body || !_close || !_sure || !_freeButton)
        engine::log("lucky wheel: \"%s\" lacks \"body\", \"bt_close\", \"bt_sure\" or \"bt_free\"", kLayout);

    blinkLights();
    updateBottomInfo();
    setSwallowLayer(true, false);
    return true;
}

void TurnTableLayer::blinkLights() {
    Widget* panel = engine::ui::find(rootLayout, "star_panel");
    if (!panel) return;
    for (int i = 1; i <= kLights; ++i) {
        engine::Node* light = engine::ui::find(panel, numbered("starbg_%d", i) + "/star");
        if (!light) continue;
        // Odd lights start lit and even ones dark. Each flips its own state every half second, so
        // neighbours keep alternating.
        light->setVisible(i % 2 == 1);
        light->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::CallFunc::create([light] { light->setVisible(!light->isVisible()); }))));
    }
}

void TurnTableLayer::updateBottomInfo() {
    TTDataManager* data = TTDataManager::getInstance();
    for (TTItem item : kBottomSlots) {
        engine::Node* slot = bottomSlot(rootLayout, item);
        auto* number = engine::ui::find<engine::ui::TextAtlas>(slot, "number");
        // Shows the stored counts. As the prize is stored before the turn, calling this any
        // earlier than the landing would give the result away.
        if (number) number->setString(std::to_string(data->getItemNumber(item)));
    }
}

void TurnTableLayer::setSpinning(bool spinning) {
    if (_sure) _sure->setBright(!spinning);
    if (_close) _close->setBright(!spinning);
    // The free spin is used up by the first spin.
    if (_freeButton) _freeButton->setBright(false);
}

int TurnTableLayer::runTable() {
    int sector = sectorForDraw(engine::ProcessRandom::next() % 100);
    auto prize = prizeTable().find(sector);
    // ALL stands for "no prize to fly". If a sector held several items, all would be added but
    // only the last would fly.
    TTItem last = TTItem::ALL;
    if (prize != prizeTable().end()) {
        for (const auto& [item, count] : prize->second) {
            TTDataManager::getInstance()->addItem(item, count, false);
            last = item;
        }
    }
    setSpinning(true);
    if (_prizeWord) {
        // Words from the previous spin may still be on show; if their sequence outlasted this
        // turn, it would fade or hide the new ones.
        _prizeWord->stopAllActionsByTag(kPrizeWordTag);
        _prizeWord->setVisible(false);
    }
    // With no wheel to turn, the result is shown at once, and land also undoes the dimming above.
    if (!_body) {
        land(last, sector);
        return sector;
    }
    // A new spin (the centre cover is never dimmed) starts from the top and lands alone.
    // A turn "by" from 0, since a turn "to" would take the short way and skip the sixteen turns.
    _body->stopAllActionsByTag(kSpinTag);
    _body->setRotation(0);
    engine::Action* turn = engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::RotateBy::create(kSpinSeconds, stopAngle(sector))),
        engine::CallFunc::create([this, last, sector] { land(last, sector); }));
    // The tag covers the whole sequence, the call to land included. Stopping it therefore cancels
    // the landing of a replaced spin, whose prize has already been added.
    turn->setTag(kSpinTag);
    _body->runAction(turn);
    // Matches the rotation just reset to 0; an old count would cause a false tick on the first
    // frame.
    _edgesTicked = 0;
    unschedule(kTickKey);
    // Every frame after the turn has stepped: one tick however many edges went by, so the
    // ticks run together while the wheel is fast and thin out as it slows.
    schedule([this](float) { tickEdges(); }, 0, kTickKey);
    return sector;
}

void TurnTableLayer::tickEdges() {
    // Needs no null check on the wheel: the ticker is scheduled only after runTable has made sure
    // there is one.
    int passed = edgesPassed(_body->getRotation());
    if (passed == _edgesTicked) return;
    _edgesTicked = passed;
    TTHelper::getInstance()->playSoundEffect(kTickSound);
}

void TurnTableLayer::showPrizeWords(int sector) {
    auto* label = engine::ui::find<engine::ui::Text>(_prizeWord, "word");
    std::string words = prizeWords(sector);
    if (!label || words.empty()) return;
    label->setString(words);
    _prizeWord->setVisible(true);
    // The last show ended faded out and at full size, so both values are reset before the words
    // pop up again.
    _prizeWord->setOpacity(255);
    _prizeWord->setScale(0.3f);
    // The 0.8 s taken off the pause are the 0.5 s of growing and the 0.3 s of fading, so the whole
    // show lasts kPrizeWordSeconds.
    engine::Action* show = engine::Sequence::create(
        engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1.0f), 0.4f),
        engine::DelayTime::create(kPrizeWordSeconds - 0.8f), engine::FadeOut::create(0.3f),
        engine::CallFunc::create([this] { _prizeWord->setVisible(false); }));
    show->setTag(kPrizeWordTag);
    _prizeWord->runAction(show);
}

void TurnTableLayer::land(TTItem item, int sector) {
    // The turn is over, so the per-frame check ends here; the next spin schedules it again.
    unschedule(kTickKey);
    setSpinning(false);
    TTHelper::getInstance()->playSoundEffect(kPrizeSound);
    showPrizeWords(sector);
    engine::Node* slot = bottomSlot(rootLayout, item);
    engine::Sprite* prize = item == TTItem::ALL
                                ? nullptr
                                : engine::Sprite::create(TTDataManager::getInstance()->getItemFileName(item));
    // Without a slot or a picture nothing can fly, so the new counts appear immediately.
    if (!slot || !prize) {
        updateBottomInfo();
        return;
    }
    prize->setPosition(kPrizeStart);
    addChild(prize, z_order::kDialog);
    // The icon is a child of this layer while the slot sits deeper in the layout, so the slot's
    // position goes through world coordinates.
    engine::Vec2 target = convertToNodeSpace(worldPositionOf(slot));
    // The icon shrinks to nothing just as it arrives. The counts change at that moment, and the
    // icon removes itself last, after the refresh has run.
    prize->runAction(engine::Spawn::create(
        engine::ScaleTo::create(kFlightSeconds, 0),
        engine::Sequence::create(engine::MoveTo::create(kFlightSeconds, target),
                                 engine::CallFunc::create([this] { updateBottomInfo(); }),
                                 engine::RemoveSelf::create())));
}
