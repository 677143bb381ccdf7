/*
 * Checks how a loaded layout is compared with a list of required widgets. Both tests load the same
 * text through LayoutLoader and hand the root to the helpers: layoutMismatches gives one line for
 * each failed requirement, and layoutMeets folds those lines into a single test result.
 */
#include <gtest/gtest.h>

#include "LayoutRequirements.h"
#include "engine/io/LayoutLoader.h"
#include "engine/testing/Harness.h"

using namespace engine;
using testing_support::kAnywhere;
using testing_support::layoutMeets;
using testing_support::layoutMismatches;
using testing_support::WidgetRequirement;

namespace {
// Two widgets share the name "item_bt", a Button under item_1 and an ImageView under item_2, so
// only a requirement that names the parent can tell them apart.
const char* kLayout = R"({"root": {"kind": "Layout", "name": "root", "children": [
    {"kind": "Layout", "name": "item_1", "children": [
        {"kind": "Button", "name": "item_bt"},
        {"kind": "Node", "name": "box", "children": [{"kind": "ImageView", "name": "add", "texture": "add.png"}]}]},
    {"kind": "Layout", "name": "item_2", "children": [{"kind": "ImageView", "name": "item_bt"}]},
    {"kind": "ScrollView", "name": "map", "children": [{"kind": "Layout", "name": "bg"}]},
    {"kind": "ListView", "name": "list"},
    {"kind": "TextAtlas", "name": "gold", "text": "120"}
]}})";
}  // namespace

TEST(LayoutRequirements, AMatchingLayoutPasses) {
    Harness h;
    Node* root = LayoutLoader::createNodeFromText(kLayout, "req.csb");
    // A kind also accepts kinds derived from it: "add" is an ImageView and passes as a Node.
    // Without the final true any depth below the parent will do, so "add" passes under item_1
    // although it sits in "box".
    const std::vector<WidgetRequirement> requirements = {
        {"item_1", "Layout", "", true},
        {"item_bt", "Button", "item_1"},
        WidgetRequirement("add", "Node", "item_1").withImage("add.png"),
        WidgetRequirement("gold", "TextAtlas").withText("120"),
        {"item_bt", "ImageView", "item_2", true},
        {"bg", "Layout", "map", true},
        {"list", "ScrollView"},  // a list view is a scroll view
        {"root", "Layout"},
    };
    EXPECT_TRUE(layoutMeets(root, requirements, "req.csb"));
}

TEST(LayoutRequirements, ReportsEveryMismatchInOneMessage) {
    Harness h;
    Node* root = LayoutLoader::createNodeFromText(kLayout, "req.csb");
    // The last entry is met, so eight requirements give seven lines, in the order of this list.
    const std::vector<WidgetRequirement> requirements = {
        {"pause", "Button"},
        {"item_bt", "Button", "item_2"},
        {"add", "Node", "item_1", true},
        {"star", "ImageView", "item_3/box"},
        WidgetRequirement("add", "ImageView").withImage("plus.png"),
        WidgetRequirement("gold", "TextAtlas", "", true).withText("999"),
        {"map", "ListView"},
        {"item_1", "Layout"},
    };
    std::vector<std::string> expected = {
        "\"pause\": missing",
        "\"item_bt\" (under \"item_2\"): is a ImageView, not a Button",
        "\"add\" (under \"item_1\"): not a direct child of \"item_1\" but of \"box\"",
        "\"star\" (under \"item_3/box\"): parent \"item_3\" is missing",
        "\"add\": shows \"add.png\", not \"plus.png\"",
        "\"gold\" (under the root): reads \"120\", not \"999\"",
        "\"map\": is a ScrollView, not a ListView",
    };
    EXPECT_EQ(layoutMismatches(root, requirements), expected);
    // Keeping the result in a variable lets its message be read after the check.
    auto result = layoutMeets(root, requirements, "req.csb");
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("layout \"req.csb\" misses 7 of 8 requirements"),
              std::string::npos);
    // With no root there is one line in all, not one for each requirement.
    EXPECT_EQ(layoutMismatches(nullptr, requirements), std::vector<std::string>{"the layout did not load"});
}
