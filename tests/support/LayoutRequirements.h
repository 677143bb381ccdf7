#pragma once
// Checks a loaded layout against what its screen looks up: each widget by
// name, of a kind, under a parent or anywhere. Every unmet requirement is
// reported, one line each, so one run shows all that a layout lacks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace testing_support {

inline const std::string kAnywhere = "anywhere";

struct WidgetRequirement {
    WidgetRequirement(std::string name_, std::string kind_, std::string parent_ = kAnywhere,
                      bool direct_ = false)
        : name(std::move(name_)), kind(std::move(kind_)), parent(std::move(parent_)), direct(direct_) {}
    WidgetRequirement withText(std::string s) const {
        WidgetRequirement r = *this;
        r.text = std::move(s);
        return r;
    }
    WidgetRequirement withImage(std::string file) const {
        WidgetRequirement r = *this;
        r.image = std::move(file);
        return r;
    }

    std::string name;
    // Kind name as layout files spell it; derived kinds count ("Node" is any widget).
    std::string kind;
    // kAnywhere, "" for the root, or names "a/b": a found anywhere in the layout, b anywhere below a.
    std::string parent;
    // A direct child of the parent (of the root when the parent is ""); a
    // scroll view's children are those of its inner container.
    bool direct = false;
    // When set, the string the widget shows (text, number label, button title).
    std::optional<std::string> text;
    // When set, the picture the widget shows (image, button's normal picture, bar, nine-patch).
    std::optional<std::string> image;
};

// One line per unmet requirement; empty when the layout meets them all.
std::vector<std::string> layoutMismatches(engine::Node* root,
                                          const std::vector<WidgetRequirement>& requirements);

// For EXPECT_TRUE: fails with every mismatch, headed by `layoutName`.
::testing::AssertionResult layoutMeets(engine::Node* root, const std::vector<WidgetRequirement>& requirements,
                                       const std::string& layoutName);

}  // namespace testing_support
