// Every label of every shipped layout, showing the longest value the game can
// put in it, stays inside the panel it sits on: the innermost widget with an
// area that holds the label's anchor (plain groups have none).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "engine/io/LayoutLoader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::ui::Widget;

// A count the inventory or a score can reach.
const std::string kCount = "999999999";

// The longest value each label the game fills can take; a label not listed keeps
// the layout's own text, which the game never changes. Keys are "layout|parent/label"
// with the parent's digits as '#', or "layout|label" for a label of that name anywhere.
const std::map<std::string, std::string>& longestValues() {
    static const std::map<std::string, std::string> values = {
        {"BagLayer/BagLayer.csb|number", kCount},
        {"GameLayer/GameLayer.csb|score", kCount},
        {"GameLayer/GameLayer.csb|step", "99"},
        {"GameLayer/GameLayer.csb|item_#/number", kCount},
        {"GameLayer/GameLayer.csb|target_#/number", "99"},
        {"GameLayer/GameLayer.csb|level", "60"},
        {"GameWinLayer/GameWinLayer.csb|score", kCount},
        {"LevelSelect/LevelSelectLayer.csb|gold_num", kCount},
        {"LevelSelect/LevelSelectLayer.csb|energy_num", "999"},
        {"LevelStartLayer/LevelStartLayer.csb|target_#/number", "99"},
        {"LevelStartLayer/LevelStartLayer.csb|level_number", "60"},
        {"ShopLayer/ShopLayer.csb|gold_num", kCount},
        {"TaskLayer/TaskLayer.csb|panel_basic_top/percent", "180/180"},
        {"TipLayer/TipBuyLayer.csb|gold_num", kCount},
        {"TipLayer/TipBuyLayer.csb|item_num", "3"},
        {"TurnTableLayer/TurnTableLayer.csb|number", kCount},
        {"TurnTableLayer/TurnTableLayer.csb|prize_word/word", "500 Huge Energy Pack"},
    };
    return values;
}

// Widgets the game shows one instead of the other, in the same place: a role's "in use"
// mark stands where its choose and unlock buttons stand.
const std::multimap<std::string, std::string> kShownInstead = {{"have_fight", "bt_fight"},
                                                               {"have_fight", "bt_unlock"}};

bool shownInstead(const Node* label, const Node* button) {
    for (const Node* p = label; p; p = p->getParent()) {
        auto [from, to] = kShownInstead.equal_range(p->getName());
        for (auto it = from; it != to; ++it)
            if (it->second == button->getName()) return true;
    }
    return false;
}

struct Box {
    float left, bottom, right, top;
    bool holds(const Box& inner, float slack) const {
        return inner.left >= left - slack && inner.right <= right + slack && inner.bottom >= bottom - slack &&
               inner.top <= top + slack;
    }
    bool overlaps(const Box& o, float slack) const {
        return left + slack < o.right && o.left + slack < right && bottom + slack < o.top &&
               o.bottom + slack < top;
    }
    bool holds(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

Box worldBox(const Node* node) {
    engine::Size size = node->getContentSize();
    engine::AffineTransform t = node->getNodeToWorldTransform();
    Vec2 corners[] = {t.apply(Vec2(0, 0)), t.apply(Vec2(size.width, 0)), t.apply(Vec2(0, size.height)),
                      t.apply(Vec2(size.width, size.height))};
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Vec2 c : corners) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.bottom = std::min(b.bottom, c.y);
        b.top = std::max(b.top, c.y);
    }
    return b;
}

std::string pathOf(const Node* node) {
    std::string path = node->getName();
    for (const Node* p = node->getParent(); p; p = p->getParent())
        path = p->getName() + "/" + path;
    return path;
}

// The label's anchor in world space.
Vec2 anchorOf(const Node* label) {
    return label->getParent()->getNodeToWorldTransform().apply(label->getPosition());
}

const Node* panelOf(const Node* label) {
    Vec2 anchor = anchorOf(label);
    for (const Node* p = label->getParent(); p; p = p->getParent()) {
        engine::Size size = p->getContentSize();
        if (size.width > 0 && size.height > 0 && worldBox(p).holds(anchor)) return p;
    }
    return nullptr;
}

std::string longestValue(const std::string& layout, const Widget* label, const std::string& shown) {
    const auto& values = longestValues();
    std::string parent = label->getParent()->getName();
    for (char& c : parent)
        if (std::isdigit(static_cast<unsigned char>(c))) c = '#';
    for (const std::string& key :
         {layout + "|" + parent + "/" + label->getName(), layout + "|" + label->getName()}) {
        auto it = values.find(key);
        if (it != values.end()) return it->second;
    }
    return shown;
}

void collect(Node* node, std::string_view kind, std::vector<Widget*>& out) {
    auto* w = dynamic_cast<Widget*>(node);
    if (w && w->isKindOf(kind)) out.push_back(w);
    for (Node* child : node->getChildren())
        collect(child, kind, out);
}

// Panels that open by growing from nothing (the settings drop-down, the role panel) are measured open.
void openClosedPanels(Node* node) {
    if (node->getScaleX() == 0 || node->getScaleY() == 0) node->setScale(1);
    for (Node* child : node->getChildren())
        openClosedPanels(child);
}

bool isBelow(const Node* node, const Node* ancestor) {
    for (const Node* p = node; p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}

std::vector<std::string> shippedLayouts() {
    std::vector<std::string> paths;
    std::filesystem::path root = testing_support::sourcePath("assets");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".csb")
            paths.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

class LabelFit : public ::testing::TestWithParam<std::string> {};

TEST_P(LabelFit, EveryLabelAtItsLongestStaysInsideItsPanel) {
    engine::Harness::Options options;
    options.assetRoot = testing_support::sourcePath("assets");
    engine::Harness h(options);
    engine::RefPtr<Widget> root(engine::LayoutLoader::createNode(GetParam()));
    ASSERT_NE(root.get(), nullptr);
    openClosedPanels(root.get());
    std::vector<Widget*> labels, buttons;
    collect(root.get(), "Text", labels);
    collect(root.get(), "TextAtlas", labels);
    collect(root.get(), "Button", buttons);
    for (Widget* label : labels) {
        if (auto* text = dynamic_cast<engine::ui::Text*>(label))
            text->setString(longestValue(GetParam(), label, text->getString()));
        else if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label))
            atlas->setString(longestValue(GetParam(), label, atlas->getString()));
        const Node* panel = panelOf(label);
        ASSERT_NE(panel, nullptr) << pathOf(label) << " lies off the screen";
        Box drawn = worldBox(label), box = worldBox(panel);
        EXPECT_TRUE(box.holds(drawn, 1.0f))
            << GetParam() << ": " << pathOf(label) << " draws over [" << drawn.left << ", " << drawn.right
            << "] x [" << drawn.bottom << ", " << drawn.top << "], outside " << pathOf(panel) << " ["
            << box.left << ", " << box.right << "] x [" << box.bottom << ", " << box.top << "]";
        // Nor does it run into a button on the same panel (its own button's caption is on it by design).
        for (const Widget* button : buttons) {
            if (isBelow(label, button) || isBelow(button, label->getParent()) || panelOf(button) != panel ||
                shownInstead(label, button))
                continue;
            EXPECT_FALSE(worldBox(button).overlaps(drawn, 2.0f))
                << GetParam() << ": " << pathOf(label) << " runs into the button " << pathOf(button);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LabelFit, ::testing::ValuesIn(shippedLayouts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.size() - 4);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
