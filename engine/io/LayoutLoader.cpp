#include "engine/io/LayoutLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonFields.h"
#include "engine/io/LayoutTimelineReader.h"
#include "engine/io/LayoutWidgetReader.h"
#include "engine/ui/ScreenDock.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;

// Packaged layouts read once per asset generation: a dialog reads its file for its tree and
// again for its timeline, and opening it again reads nothing (reading and deciphering a
// layout in the frame a dialog opens cost that frame up to a millisecond).
struct LayoutTexts {
    // The generation byPath was filled under. It may match the current one from the start, which
    // does no harm while the map is empty.
    unsigned generation = 0;
    std::unordered_map<std::string, std::string> byPath;
};

std::optional<std::string> readLayoutFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    static LayoutTexts cache;
    // The whole map goes, since a new search path or store can make the same name read a different
    // file.
    if (cache.generation != files->generation()) {
        cache.byPath.clear();
        cache.generation = files->generation();
    }
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) return it->second;
    std::vector<uint8_t> bytes;
    ReadStatus status = files->getContents(path, bytes);
    // A failure is not remembered, so the next call tries the file again.
    if (status != ReadStatus::OK) {
        log("layout \"%s\": cannot read the file (%s)", path.c_str(), toString(status));
        return std::nullopt;
    }
    std::string text(bytes.begin(), bytes.end());
    // Files on disk (a path that resolves outside the package) may change between reads.
    if (files->fullPathForFilename(path)[0] != '/') cache.byPath.emplace(path, text);
    return text;
}

// Parses the text and checks the top level; the document is left empty on failure.
bool parseDocument(const std::string& text, JsonFields& fields, rapidjson::Document& doc) {
    if (text.empty()) return fields.fail("", "the file is empty");
    // Iterative parsing: a deeply nested hostile file cannot overflow the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        size_t offset = std::min(doc.GetErrorOffset(), text.size());
        long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n');
        return fields.fail("", std::string("not valid JSON at line ") + std::to_string(line) + " (byte " +
                                   std::to_string(offset) +
                                   "): " + rapidjson::GetParseError_En(doc.GetParseError()));
    }
    if (!doc.IsObject()) return fields.fail("", "the top level must be an object");
    const rapidjson::Value* version = jsonMember(doc, "version");
    // A file without "version" is accepted as the current format; one that states a version must
    // match it exactly.
    if (version) {
        int v = 0;
        if (!fields.integer(*version, "", "version", v)) return false;
        if (v != kFormatVersion)
            return fields.fail("", "format version " + std::to_string(v) + " is not supported");
    }
    const rapidjson::Value* root = jsonMember(doc, "root");
    // Demanded even when the caller only wants the timeline, because both loaders share this
    // check.
    if (!root) return fields.fail("", "has no \"root\" widget");
    for (const auto& m : static_cast<const rapidjson::Value&>(doc).GetObject()) {
        std::string key(m.name.GetString(), m.name.GetStringLength());
        if (key != "version" && key != "root" && key != "timeline")
            fields.note("", "unknown field \"" + key + "\", skipped");
    }
    return true;
}

}  // namespace

ui::Widget* LayoutLoader::createNodeFromText(const std::string& text, const std::string& nameForLog) {
    JsonFields fields("layout", nameForLog);
    rapidjson::Document doc;
    ui::Widget* root = nullptr;
    if (parseDocument(text, fields, doc)) {
        root = layout_reader::readWidget(fields, doc["root"], "root");
        if (!root && !fields.failed()) fields.fail("", "the root widget was skipped, nothing to show");
        if (root) root->setLayoutFile(nameForLog);
        // A screen (a root that fills) is laid out for the screen it is shown on.
        if (root && root->getDock() == ui::Dock::FILL) ui::applyDock(root, ui::screenRoom());
    }
    if (fields.failed()) {
        log("%s", fields.error().c_str());
        return nullptr;
    }
    return root;
}

ui::ActionTimeline* LayoutLoader::createTimelineFromText(const std::string& text,
                                                         const std::string& nameForLog) {
    JsonFields fields("layout", nameForLog);
    rapidjson::Document doc;
    ui::ActionTimeline* timeline = nullptr;
    if (parseDocument(text, fields, doc)) {
        const rapidjson::Value* member = jsonMember(doc, "timeline");
        // No "timeline" member is no error: the result has zero frames and no tracks, at the same
        // 60 frames per second that readTimeline takes by default.
        if (!member)
            timeline = ui::ActionTimeline::create(0, 60, {}, nameForLog);
        else
            timeline = layout_reader::readTimeline(fields, *member);
    }
    if (fields.failed()) {
        log("%s", fields.error().c_str());
        return nullptr;
    }
    return timeline;
}

ui::Widget* LayoutLoader::createNode(const std::string& path) {
    auto text = readLayoutFile(path);
    // An empty optional needs no message here, as readLayoutFile has logged the reason.
    return text ? createNodeFromText(*text, path) : nullptr;
}

ui::ActionTimeline* LayoutLoader::createTimeline(const std::string& path) {
    auto text = readLayoutFile(path);
    return text ? createTimelineFromText(*text, path) : nullptr;
}

}  // namespace engine
