// The world map's HUD buttons, the settings panel, the dialogs the buttons
// open and the back key.
#include <array>

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Find.h"
#include "game/data/TTDataManager.h"
#include "game/services/DTUtils.h"
#include "game/services/ZOrders.h"
#include "game/shop/OfferOpener.h"
#include "game/ui/DialogClose.h"
#include "game/ui/TTHelper.h"
#include "game/ui/TipLayer.h"
#include "game/world/LevelSelectScene.h"
#include "game/world/TurnTableLayer.h"
#include "game/world/WorldDialogs.h"

using namespace engine;

namespace {
// The first tap opens a window of this many seconds; the count is judged once, when it ends.
constexpr float kSoundTapWindow = 3.0f;
constexpr int kSoundTapsForGold = 10;
constexpr int kSoundTapGold = 999999;

void showForbidden(ui::Widget* button, bool shown) {
    if (Node* mark = ui::find(button, "forbidden")) mark->setVisible(shown);
}
}  // namespace

// Finds the button by name under rootLayout and does nothing if the layout lacks it. The listener
// keeps its own copy of onEnded, so callers may pass temporaries. With closesPanels an open panel
// shuts when the touch begins, before onEnded runs at its end.
void LevelSelectScene::wireButton(const std::string& name, const std::function<void()>& onEnded,
                                  bool closesPanels) {
    ui::Widget* button = ui::find(rootLayout, name);
    if (!button) return;
    button->addTouchEventListener([this, onEnded, closesPanels](Ref*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::BEGAN && closesPanels) closeSetAndRole();
        if (type == ui::TouchEventType::ENDED) onEnded();
    });
}

void LevelSelectScene::wireHud() {
    auto sound = [] { TTHelper::getInstance()->playButtonSound(); };
    // Builds a handler for one kind of offer; the offer itself is created at the tap, not while
    // the buttons are wired.
    auto offer = [this, sound](OfferType kind) {
        return [this, sound, kind] {
            sound();
            addDialog(offer_opener::open(kind));
        };
    };
    wireButton("bt_shop", [this, sound] {
        sound();
        dropIn(world_dialogs::createShop(), true);
    });
    wireButton("bt_bag", [this, sound] {
        sound();
        Node* bag = world_dialogs::createBag();
        // The bag plays its own opening instead of dropping in. addDialog stands outside the cast,
        // so a bag that is not a MyBaseLayer is still shown.
        if (auto* dialog = dynamic_cast<MyBaseLayer*>(bag)) {
            dialog->setSwallowLayer(true, false, FadeTo::create(0.5f, 0));
            MyBaseLayer::playDialogOpening(dialog->rootLayout);
        }
        addDialog(bag);
    });
    wireButton("task", [this, sound] {
        sound();
        openClockDialog("TaskLayer");
    });
    wireButton("daily", [this, sound] {
        sound();
        openClockDialog("DailyLayer");
    });
    if (Node* wheel = ui::find(rootLayout, "trun_table")) {
        wheel->setScale(1.0f);
        wireButton("button", [this, sound] {
            sound();
            Node* dialog = TurnTableLayer::create(false);
            if (auto* layer = dynamic_cast<MyBaseLayer*>(dialog)) layer->setSwallowLayer(true, false);
            addDialog(dialog);
        });
    }
    wireButton("gift1", offer(OfferType::GIFT_NEW));
    wireButton("gift2", offer(OfferType::GIFT_BIG));
    wireButton("bt_energy_bg", offer(OfferType::GIFT_ENERGY));
    wireButton("bt_gold_bg", offer(OfferType::GIFT_GOLD));
    // The settings buttons pass false: if the beginning of the touch shut the open panel,
    // setPanelOpen would already be false at its end and toggleSettings would open the panel
    // again.
    wireButton(
        "bt_set",
        [this, sound] {
            sound();
            toggleSettings();
        },
        false);
    wireButton(
        "bt_music",
        [this, sound] {
            sound();
            toggleMusic();
        },
        false);
    wireButton(
        "bt_sound", [this] { tapSound(); }, false);
    wireButton(
        "bt_exit",
        [sound] {
            sound();
            DTUtils::exitGame();
        },
        false);

    // Folded to no height, which is the closed state toggleSettings starts from.
    setPanel = ui::find(rootLayout, "set_bg");
    if (setPanel) setPanel->setScaleY(0);
    TTDataManager* data = TTDataManager::getInstance();
    showForbidden(ui::find(rootLayout, "bt_music"), !data->musicOn);
    showForbidden(ui::find(rootLayout, "bt_sound"), !data->soundOn);
    // The map has no chest.
    if (ui::Widget* chest = ui::find(rootLayout, "chest")) {
        chest->addTouchEventListener([](Ref*, ui::TouchEventType) {});
        chest->setTouchEnabled(false);
        chest->setVisible(false);
    }
    if (ui::Widget* bottom = ui::find(rootLayout, "img_bottom")) bottom->setVisible(false);
}

void LevelSelectScene::addDialog(Node* dialog) {
    if (dialog) addChild(dialog, z_order::kDialog);
}

// Shows a dialog falling in from one screen height above. Only a MyBaseLayer is accepted; for null
// or another node nothing is added. The layout is moved up before the dialog joins the map, so it
// is not drawn at its resting place first.
void LevelSelectScene::dropIn(Node* dialog, bool fadeOnClose) {
    auto* layer = dynamic_cast<MyBaseLayer*>(dialog);
    if (!layer) return;
    if (layer->rootLayout) {
        layer->rootLayout->setPosition(0, Director::getInstance()->getVisibleSize().height);
        layer->rootLayout->runAction(EaseElasticOut::create(MoveTo::create(1.0f, Vec2(0, 0)), 0.3f));
    }
    layer->setSwallowLayer(true, false, fadeOnClose ? FadeTo::create(0.5f, 0) : nullptr);
    addDialog(layer);
}

void LevelSelectScene::openLevel(int level) {
    dropIn(world_dialogs::createLevelStart(level), false);
}

// Tasks and sign-in are opened only with the online time at hand, and 0 seconds means it is not
// known: the player then gets a message to connect instead. A name other than "TaskLayer" opens
// the sign-in.
void LevelSelectScene::openClockDialog(const std::string& name) {
    if (TTHelper::getInstance()->getOnlineSecond() == 0) {
        addDialog(TipLayer::create(TTDataManager::getInstance()->texts["please_connect_network"], {}, {}));
        return;
    }
    dropIn(name == "TaskLayer" ? world_dialogs::createTasks() : world_dialogs::createSignIn(), true);
}

// The flag flips at once, not when the animation ends, so a quick second tap reverses the panel;
// stopping the running action keeps two scalings from working against each other.
void LevelSelectScene::toggleSettings() {
    if (!setPanel) return;
    setPanel->stopAllActions();
    if (setPanelOpen) {
        setPanel->runAction(ScaleTo::create(0.1f, 1, 0));
    } else {
        setPanel->runAction(EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f));
    }
    setPanelOpen = !setPanelOpen;
}

void LevelSelectScene::toggleMusic() {
    TTDataManager* data = TTDataManager::getInstance();
    TTHelper::getInstance()->switchMusic(!data->musicOn);
    // musicOn is read again here, so the mark shows what switchMusic left in the data.
    showForbidden(ui::find(rootLayout, "bt_music"), !data->musicOn);
}

// Each tap flips the sound and is counted. Exactly ten taps in the window pay out; an eleventh
// before it ends makes the count differ and nothing is given. Ten flips also leave the sound
// setting as it was before the first.
void LevelSelectScene::tapSound() {
    if (soundTapCount == 0) {
        runAction(Sequence::create(DelayTime::create(kSoundTapWindow), CallFunc::create([] {
                                       if (soundTapCount == kSoundTapsForGold)
                                           TTDataManager::getInstance()->addItem(TTItem::GOLD, kSoundTapGold,
                                                                                 true);
                                       soundTapCount = 0;
                                   })));
    }
    ++soundTapCount;
    TTDataManager* data = TTDataManager::getInstance();
    data->soundOn = !data->soundOn;
    showForbidden(ui::find(rootLayout, "bt_sound"), !data->soundOn);
    // Last, so it is heard when sound was just turned on.
    TTHelper::getInstance()->playButtonSound();
}

// Closes at most one panel, the settings before the roles, and tells whether it did; onBackKey
// relies on the answer to decide about leaving the game.
bool LevelSelectScene::closeSetAndRole() {
    if (setPanelOpen) {
        toggleSettings();
        return true;
    }
    if (rolePanelOpen) {
        closeRolePanel();
        return true;
    }
    return false;
}

// Back key ------------------------------------------------------------------

void LevelSelectScene::registerBackKey() {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code) {
        if (code == KeyCode::KEY_BACK || code == KeyCode::KEY_BACKSPACE) onBackKey();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// One press does one thing: it closes the front dialog, or else an open panel, or else it leaves
// the game.
void LevelSelectScene::onBackKey() {
    // Messages and offers may sit on the engine scene as well as on the map, and dialogs in dialogs.
    if (dialog_close::closeFront(getParent())) return;
    if (!closeSetAndRole()) DTUtils::exitGame();
}
