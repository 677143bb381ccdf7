/*
 * Compares a loaded widget tree with a list of requirements and words each mismatch as one line.
 * For each requirement, check() first resolves the parent scope, then finds the widget in it and
 * then tests kind, text and picture, stopping at the first problem. layoutMismatches() collects
 * those lines, and layoutMeets() wraps them in a gtest result. An empty string from check() means
 * that the requirement is met.
 */
#include "LayoutRequirements.h"

#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

using engine::Node;
using engine::ui::Widget;

namespace testing_support {

namespace {

// Children as the layout file lists them (a scroll view's are in its inner container).
const std::vector<Node*>& layoutChildren(Node* node) {
    if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(node))
        return scroll->getInnerContainer()->getChildren();
    return node->getChildren();
}

// Depth-first, below `scope` only.
Widget* findBelow(Node* scope, const std::string& name) {
    // Starting from the children keeps the scope itself from matching when it bears the wanted
    // name.
    for (Node* child : scope->getChildren()) {
        if (Widget* found = engine::ui::seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

std::string displayName(Node* node, Node* root) {
    if (node == root) return "the root";
    return "\"" + node->getName() + "\"";
}

std::string shownText(const Widget* w) {
    using namespace engine::ui;
    if (auto* t = dynamic_cast<const Text*>(w)) return t->getString();
    if (auto* a = dynamic_cast<const TextAtlas*>(w)) return a->getString();
    if (auto* b = dynamic_cast<const Button*>(w)) return b->getTitleText();
    // Other kinds count as showing an empty string, so asking them for a non-empty text is
    // reported as a mismatch.
    return "";
}

std::string shownPicture(const Widget* w) {
    using namespace engine::ui;
    if (auto* i = dynamic_cast<const ImageView*>(w)) return i->getFile();
    if (auto* b = dynamic_cast<const Button*>(w)) return b->getNormalFile();
    if (auto* bar = dynamic_cast<const LoadingBar*>(w)) return bar->getFile();
    if (auto* s = dynamic_cast<const Scale9Sprite*>(w)) return s->getFile();
    return "";
}

// The parent path's node, or null with the segment that is missing.
Node* resolveParent(Node* root, const std::string& path, std::string& missing) {
    // An empty path has no segments, so the loop below would leave scope null and a missing parent
    // would be reported.
    if (path.empty()) return root;
    std::stringstream parts(path);
    std::string part;
    Node* scope = nullptr;
    while (std::getline(parts, part, '/')) {
        // For "a/b" the first pass looks for a from the root and the second looks for b below that
        // a. Each step keeps the first match and does not go back to try another widget of the
        // same name.
        scope = scope ? findBelow(scope, part) : engine::ui::seekWidgetByName(root, part);
        if (!scope) {
            missing = part;
            return nullptr;
        }
    }
    return scope;
}

std::string check(Node* root, const WidgetRequirement& r) {
    std::string label = "\"" + r.name + "\"";
    if (r.parent != kAnywhere)
        label += r.parent.empty() ? " (under the root)" : " (under \"" + r.parent + "\")";
    std::string missingParent;
    Node* scope = r.parent == kAnywhere ? root : resolveParent(root, r.parent, missingParent);
    if (!scope) return label + ": parent \"" + missingParent + "\" is missing";

    Widget* w = nullptr;
    if (r.parent == kAnywhere) {
        w = engine::ui::seekWidgetByName(root, r.name);
    } else if (r.direct) {
        // A child with the right name that is not a Widget leaves w null, and the loop goes on to
        // later children.
        for (Node* child : layoutChildren(scope))
            if (child->getName() == r.name && (w = dynamic_cast<Widget*>(child))) break;
        // The requirement has failed by now; this deeper search only makes the message better, by
        // naming the parent the widget really has.
        if (!w) {
            if (Widget* deeper = findBelow(scope, r.name))
                return label + ": not a direct child of " + displayName(scope, root) + " but of " +
                       displayName(engine::ui::logicalParent(deeper), root);
        }
    } else {
        w = findBelow(scope, r.name);
    }
    if (!w) return label + ": missing";
    if (!w->isKindOf(r.kind)) return label + ": is a " + w->getKind() + ", not a " + r.kind;
    // Text and picture are compared only when the requirement sets them, and exactly, with no
    // trimming or path handling.
    if (r.text && shownText(w) != *r.text)
        return label + ": reads \"" + shownText(w) + "\", not \"" + *r.text + "\"";
    if (r.image && shownPicture(w) != *r.image)
        return label + ": shows \"" + shownPicture(w) + "\", not \"" + *r.image + "\"";
    return "";
}

}  // namespace

std::vector<std::string> layoutMismatches(Node* root, const std::vector<WidgetRequirement>& requirements) {
    std::vector<std::string> out;
    // A null root gives a single line instead of one for each requirement, as nothing can be
    // looked up.
    if (!root) {
        out.emplace_back("the layout did not load");
        return out;
    }
    for (const auto& r : requirements) {
        std::string problem = check(root, r);
        if (!problem.empty()) out.push_back(problem);
    }
    return out;
}

::testing::AssertionResult layoutMeets(Node* root, const std::vector<WidgetRequirement>& requirements,
                                       const std::string& layoutName) {
    std::vector<std::string> problems = layoutMismatches(root, requirements);
    if (problems.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    // A requirement adds at most one line, so the count reads as unmet out of total; a layout that
    // did not load counts as one.
    failure << "layout \"" << layoutName << "\" misses " << problems.size() << " of " << requirements.size()
            << " requirements:";
    for (const auto& p : problems)
        failure << "\n  - " << p;
    return failure;
}

}  // namespace testing_support
