/*
 * Puts coloured text boxes on a scene and reads their text back. No list of notes is kept: a note
 * is found again by the node name of its kind, both when show() replaces it and when shown() reads
 * it. The notes therefore belong to their scene and are gone when another scene takes over.
 * shown() counts on the label being the first child of the box, as show() builds it.
 */
#include "game/main/desktop_watch_notes.h"

#include "engine/Director.h"
#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/services/ZOrders.h"

using namespace engine;

namespace watch_notes {

namespace {
constexpr float kFontSize = 24;
constexpr float kPadding = 10;
constexpr float kMargin = 8;

const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::RELOADED:
            return "WatchReloaded";
        case Kind::ERROR:
            return "WatchError";
        case Kind::VERDICT:
            return "WatchVerdict";
    }
    return "";
}

Color4B backdropOf(Kind kind) {
    switch (kind) {
        case Kind::RELOADED:
            return Color4B(20, 90, 40, 220);
        case Kind::ERROR:
            return Color4B(140, 20, 20, 230);
        case Kind::VERDICT:
            return Color4B(20, 30, 70, 220);
    }
    return Color4B(0, 0, 0, 220);
}
}  // namespace

void show(Scene* scene, Kind kind, const std::string& text, float seconds) {
    if (!scene) return;
    scene->removeChildByName(nameOf(kind));
    // Both kinds sit in the same top corner and would cover each other.
    if (kind == Kind::ERROR) scene->removeChildByName(nameOf(Kind::RELOADED));
    Director* director = Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    Size visible = director->getVisibleSize();
    // Short notes fit their text; the error and the verdict wrap across the width.
    float wrap = visible.width - 2 * (kMargin + kPadding);
    // With a visible width of 640 the text wraps at 640 - 2 * (8 + 10) = 604; the padding makes a
    // full box 624 wide, which leaves the margin of 8 on both sides. The height of 0 leaves the
    // number of lines open.
    Label* label = Label::createWithTTF(text, Label::kDefaultFont, kFontSize,
                                        kind == Kind::RELOADED ? Size() : Size(wrap, 0));
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(kPadding, kPadding));
    // Measured from the finished label, so the box follows the wrapped text; it must come after
    // the label is created.
    Size box(label->getContentSize().width + 2 * kPadding, label->getContentSize().height + 2 * kPadding);
    LayerColor* note = LayerColor::create(backdropOf(kind), box.width, box.height);
    note->setName(nameOf(kind));
    note->addChild(label);
    bool top = kind != Kind::VERDICT;
    // The y axis points up and the position is the box's lower left corner, so a top note has its
    // own height taken off: in a view 1136 high with its origin at 0, a box 50 high goes to 1136 -
    // 8 - 50 = 1078. Longer text thus grows downwards from the top edge and upwards from the
    // bottom one.
    note->setPosition(Vec2(origin.x + kMargin,
                           top ? origin.y + visible.height - kMargin - box.height : origin.y + kMargin));
    scene->addChild(note, z_order::kDeveloperNote);
    if (seconds > 0) note->runAction(Sequence::create(DelayTime::create(seconds), RemoveSelf::create()));
}

// Gives an empty text for a null scene, for a missing note and for a node of that name whose first
// child is not a label, so a caller can compare the result without checking first.
std::string shown(const Scene* scene, Kind kind) {
    const Node* note = scene ? scene->getChildByName(nameOf(kind)) : nullptr;
    if (!note || note->getChildren().empty()) return {};
    const auto* label = dynamic_cast<const Label*>(note->getChildren().front());
    return label ? label->getString() : std::string();
}

}  // namespace watch_notes
