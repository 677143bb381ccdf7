#pragma once
// Layout files: a widget tree and an optional timeline in our own JSON format
// (docs/layout-format.md), kept under their ".csb" names. A missing,
// truncated or malformed file gives null and one log line naming the file and
// what is wrong; unknown kinds and fields are logged and skipped.
#include <string>

#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Widget.h"

namespace engine {

class LayoutLoader {
public:
    // The widget tree of the file, autoreleased.
    static ui::Widget* createNode(const std::string& path);
    // The file's timeline, to run on the tree of the same file. A file
    // without one gives an empty timeline (nothing moves).
    static ui::ActionTimeline* createTimeline(const std::string& path);

    // The same from text in memory; `nameForLog` stands for the file in messages.
    static ui::Widget* createNodeFromText(const std::string& text, const std::string& nameForLog);
    static ui::ActionTimeline* createTimelineFromText(const std::string& text, const std::string& nameForLog);
};

}  // namespace engine
