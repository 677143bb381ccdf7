// Every layout the game ships holds the widgets its screen looks up (the
// table in tests/fixtures/layout_requirements.json), loads without a single
// complaint (no unknown field, no missing picture), and plays its timeline on
// its own tree, where every track finds its node.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LayoutRequirements.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "engine/Director.h"
#include "engine/io/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using testing_support::WidgetRequirement;

// One entry of the table: the layout's path relative to the asset root, whether its screen plays a
// timeline, and the widgets it must hold. An entry that leaves out "timeline" counts as having
// none.
struct LayoutContract {
    std::string path;
    bool timeline = false;
    std::vector<WidgetRequirement> widgets;
};

// A file that cannot be opened yields an empty string, which the JSON parser then rejects, so
// readContracts() needs no separate check for it.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Falls back when the member is absent or is not a string. `v` must be a JSON object, since
// HasMember asserts on anything else.
std::string member(const rapidjson::Value& v, const char* name, const std::string& fallback = "") {
    return v.HasMember(name) && v[name].IsString() ? v[name].GetString() : fallback;
}

// Without a "parent" the widget may sit anywhere in the tree, and "direct" holds only when it is
// literally true. Text and image become part of the requirement only if their keys are present, so
// leaving one out means "not checked" rather than "must be empty".
WidgetRequirement requirementOf(const rapidjson::Value& w) {
    WidgetRequirement r(member(w, "name"), member(w, "kind"), member(w, "parent", testing_support::kAnywhere),
                        w.HasMember("direct") && w["direct"].IsBool() && w["direct"].GetBool());
    if (w.HasMember("text")) r = r.withText(member(w, "text"));
    if (w.HasMember("image")) r = r.withImage(member(w, "image"));
    return r;
}

// Empty when the table cannot be read; the tests below then fail on that.
std::vector<LayoutContract> readContracts() {
    rapidjson::Document doc;
    doc.Parse(readText(testing_support::fixturePath("layout_requirements.json")).c_str());
    // The order matters: each test makes the next one legal, because rapidjson asserts when a
    // member is looked up on a non-object or read while missing.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("layouts") || !doc["layouts"].IsObject())
        return {};
    std::vector<LayoutContract> out;
    for (const auto& entry : doc["layouts"].GetObject()) {
        LayoutContract c;
        c.path = entry.name.GetString();
        const rapidjson::Value& spec = entry.value;
        c.timeline = spec.HasMember("timeline") && spec["timeline"].IsBool() && spec["timeline"].GetBool();
        if (spec.HasMember("widgets") && spec["widgets"].IsArray())
            for (const auto& w : spec["widgets"].GetArray())
                c.widgets.push_back(requirementOf(w));
        out.push_back(std::move(c));
    }
    return out;
}

const std::vector<LayoutContract>& contracts() {
    // Read once, on first use. The list is also needed while the parameterised suite is being set
    // up, and a function-local static is ready whenever it is first called. contractOf() hands out
    // references into it, so it must not change afterwards.
    static const std::vector<LayoutContract> all = readContracts();
    return all;
}

std::vector<std::string> contractPaths() {
    std::vector<std::string> paths;
    for (const auto& c : contracts())
        paths.push_back(c.path);
    return paths;
}

const LayoutContract& contractOf(const std::string& path) {
    for (const auto& c : contracts())
        if (c.path == path) return c;
    // An unlisted path gets an empty contract; it is static so that the returned reference stays
    // valid.
    static const LayoutContract none;
    return none;
}

engine::Harness::Options shippedAssets() {
    engine::Harness::Options options;
    options.assetRoot = testing_support::sourcePath("assets");
    return options;
}

std::string allLines(const testing_support::LogCapture& log) {
    std::string text;
    for (const auto& line : log.lines())
        text += "\n  " + line;
    return text;
}

class ShippedLayout : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLayout, HoldsWhatItsScreenLooksUp) {
    const LayoutContract& contract = contractOf(GetParam());
    engine::Harness h(shippedAssets());
    // Capturing begins after the harness is up, so only messages from loading the layout count as
    // complaints.
    testing_support::LogCapture log;
    engine::ui::Widget* root = engine::LayoutLoader::createNode(contract.path);
    ASSERT_NE(root, nullptr) << allLines(log);
    EXPECT_TRUE(testing_support::layoutMeets(root, contract.widgets, contract.path));
    EXPECT_TRUE(log.lines().empty()) << contract.path << " loads with complaints:" << allLines(log);
}

TEST_P(ShippedLayout, PlaysItsTimelineOnItsOwnTree) {
    const LayoutContract& contract = contractOf(GetParam());
    engine::Harness h(shippedAssets());
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::ui::Widget* root = engine::LayoutLoader::createNode(contract.path);
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    // Opened after the tree has loaded, because complaints about the tree are the business of the
    // test above.
    testing_support::LogCapture log;
    engine::ui::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(contract.path);
    ASSERT_NE(timeline, nullptr) << allLines(log);
    // A layout whose contract asks for no timeline must still yield an object, but one without
    // tracks, and there is nothing to play after that.
    if (!contract.timeline) {
        EXPECT_TRUE(timeline->getTracks().empty())
            << contract.path << " has a timeline its screen never plays";
        return;
    }
    ASSERT_FALSE(timeline->getTracks().empty()) << contract.path << " needs a timeline";
    // The root already hangs in the running scene, so advancing the harness steps the timeline.
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    // one whole loop and a little more, so the jump back to frame 0 runs too
    h.advance(timeline->getDuration() / timeline->getFramesPerSecond() + 0.5);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_TRUE(log.lines().empty()) << contract.path << " timeline complains:" << allLines(log);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "ui/my-box.csb"
// becomes "ui_my_box". Paths that differ only in punctuation or extension would end up with the
// same name, which GoogleTest refuses.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param.substr(0, info.param.rfind('.')))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedLayout, ::testing::ValuesIn(contractPaths()), testName);

// Compares the table with the asset folder in both directions: a layout file nobody lists fails,
// and so does a listed path with no file.
TEST(ShippedLayouts, EveryLayoutFileIsInTheTable) {
    namespace fs = std::filesystem;
    // An empty table produces no parameterised cases at all, so this assertion is the one that
    // reports it.
    ASSERT_FALSE(contracts().empty()) << "cannot read tests/fixtures/layout_requirements.json";
    const std::vector<std::string> paths = contractPaths();
    const std::set<std::string> listed(paths.begin(), paths.end());
    const fs::path assets = testing_support::sourcePath("assets");
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".csb") continue;
        // generic_string() uses forward slashes on every platform, as the table's keys must for
        // the lookup to match.
        const std::string path = fs::relative(entry.path(), assets).generic_string();
        EXPECT_TRUE(listed.count(path)) << path << " is shipped but no screen's requirements list it";
    }
    for (const std::string& path : listed)
        EXPECT_TRUE(fs::is_regular_file(assets / path)) << path << " is required but not shipped";
}

}  // namespace
