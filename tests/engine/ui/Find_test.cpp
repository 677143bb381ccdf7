#include "engine/ui/Find.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "UiStage.h"
#include "engine/io/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using testing_support::LogCapture;
using ui_test::UiStage;

namespace {

// A dialog with two slots that each hold a "number", the way result dialogs repeat rows.
Widget* dialog(const std::string& file) {
    return LayoutLoader::createNodeFromText(R"({"root": {"kind": "Layout", "name": "root", "children": [
        {"kind": "Button", "name": "close"},
        {"kind": "Node", "name": "panel", "children": [
            {"kind": "ImageView", "name": "slot_1", "children": [{"kind": "Text", "name": "number"}]},
            {"kind": "ImageView", "name": "slot_2", "children": [{"kind": "Text", "name": "number"}]}]}]}})",
                                            file);
}

// A stage, the log and a fresh dialog from the named file (each test its own file, since
// a miss is logged once a run).
struct Find : ::testing::Test {
    UiStage stage;
    LogCapture log;
    Widget* load(const std::string& file) {
        Widget* root = dialog(file);
        EXPECT_NE(root, nullptr);
        return root;
    }
};

}  // namespace

TEST_F(Find, FindsByNameAndByPathWithTheKindAsked) {
    Widget* root = load("find/found.csb");
    if (!root) return;
    Node* slot2 = seekWidgetByName(root, "slot_2");

    EXPECT_EQ(find<Button>(root, "close"), seekWidgetByName(root, "close"));
    EXPECT_EQ(find(root, "panel"), seekWidgetByName(root, "panel"));
    EXPECT_EQ(find<Widget>(root, "root"), root);  // the start itself counts, as in seekWidgetByName
    // A path picks the row: the second slot's number, not the first one met.
    Text* second = find<Text>(root, "slot_2/number");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getParent(), slot2);
    EXPECT_EQ(find<Text>(root, "panel/slot_2/number"), second);
    EXPECT_EQ(find<Text>(slot2, "number"), second);
    EXPECT_EQ(log.count("find/found.csb"), 0u) << ::testing::PrintToString(log.lines());
}

TEST_F(Find, AMissingWidgetIsLoggedOnceWithItsLayoutFile) {
    Widget* root = load("find/missing.csb");
    if (!root) return;
    Node* slot1 = seekWidgetByName(root, "slot_1");

    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(find<Button>(root, "sure"), nullptr);
        EXPECT_EQ(find<Text>(root, "slot_1/word"), nullptr);    // the last name is missing
        EXPECT_EQ(find<Text>(root, "slot_3/number"), nullptr);  // an earlier one is
        EXPECT_EQ(find<ImageView>(slot1, "picture"), nullptr);
    }
    EXPECT_EQ(log.count("find/missing.csb: no widget \"sure\""), 1u);
    EXPECT_EQ(log.count("find/missing.csb: no widget \"slot_1/word\""), 1u);
    EXPECT_EQ(log.count("find/missing.csb: no widget \"slot_3/number\""), 1u);
    // Below the root, the line says where the search began.
    EXPECT_EQ(log.count("find/missing.csb: no widget \"picture\" under \"slot_1\""), 1u);
    EXPECT_EQ(log.count("find/missing.csb"), 4u) << ::testing::PrintToString(log.lines());
}

TEST_F(Find, AWidgetOfAnotherKindIsNullAndLoggedOnce) {
    Widget* root = load("find/mistyped.csb");
    if (!root) return;

    EXPECT_EQ(find<Text>(root, "close"), nullptr);
    EXPECT_EQ(find<Text>(root, "close"), nullptr);
    EXPECT_EQ(find<Button>(root, "slot_1"), nullptr);
    EXPECT_NE(find<Widget>(root, "close"), nullptr);  // every kind is a widget
    EXPECT_EQ(log.count("find/mistyped.csb: widget \"close\" is of kind Button, not Text"), 1u);
    EXPECT_EQ(log.count("find/mistyped.csb: widget \"slot_1\" is of kind ImageView, not Button"), 1u);
    EXPECT_EQ(log.count("find/mistyped.csb"), 2u) << ::testing::PrintToString(log.lines());
}

TEST_F(Find, TheLayoutFileGoesWithClonesAndSubtreesAndIsAbsentFromTreesBuiltInCode) {
    Widget* root = load("find/marked.csb");
    if (!root) return;
    Widget* copy = root->clone();
    EXPECT_EQ(layoutFileOf(copy), "find/marked.csb");
    EXPECT_EQ(layoutFileOf(seekWidgetByName(copy, "number")), "find/marked.csb");
    EXPECT_EQ(find<Button>(copy, "close"), seekWidgetByName(copy, "close"));

    Widget* built = Widget::create();
    built->setName("built");
    EXPECT_EQ(layoutFileOf(built), "");
    EXPECT_EQ(find(built, "anything"), nullptr);
    EXPECT_EQ(log.count("tree \"built\" (no layout file): no widget \"anything\""), 1u)
        << ::testing::PrintToString(log.lines());
    EXPECT_EQ(find(nullptr, "close"), nullptr);  // no layout: its loading logged that
    EXPECT_EQ(log.count("no widget"), 1u);
}
