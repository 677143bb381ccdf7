#include "engine/ui/Find.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/base/Log.h"

namespace engine::ui {

namespace {

// What was already reported this run: a layout's flaw is the file's, so one line says it.
bool firstReport(const std::string& key) {
    static std::set<std::string> reported;
    return reported.insert(key).second;
}

// "GameLayer/GameLayer.csb" or, for a tree built in code, its root's name.
std::string layoutName(const Node* node) {
    const std::string& file = layoutFileOf(node);
    if (!file.empty()) return file;
    const Node* top = node;
    while (top->getParent())
        top = top->getParent();
    return "tree \"" + top->getName() + "\" (no layout file)";
}

// Where a look-up started and for what, as the log line and its once-only key say it.
std::string lookUp(const Node* root, std::string_view path) {
    std::string what = "\"" + std::string(path) + "\"";
    auto* widget = dynamic_cast<const Widget*>(root);
    bool fromTheTop = widget && !widget->getLayoutFile().empty();
    return fromTheTop ? what : what + " under \"" + root->getName() + "\"";
}

void report(const Node* root, const std::string& message) {
    std::string line = layoutName(root) + ": " + message;
    if (firstReport(line)) log("%s", line.c_str());
}

// "engine::ui::Text" as "Text": the kinds all live in this namespace.
std::string kindName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    constexpr std::string_view kPrefix = "engine::ui::";
    if (text.compare(0, kPrefix.size(), kPrefix) == 0) text.erase(0, kPrefix.size());
    return text;
}

}  // namespace

const std::string& layoutFileOf(const Node* node) {
    static const std::string kNone;
    for (; node; node = node->getParent())
        if (auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->getLayoutFile().empty())
            return widget->getLayoutFile();
    return kNone;
}

namespace find_detail {

Widget* widgetAt(Node* root, std::string_view path) {
    if (!root) return nullptr;
    Node* at = root;
    Widget* found = nullptr;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        found = seekWidgetByName(at, std::string(path.substr(start, end - start)));
        if (!found) {
            report(root, "no widget " + lookUp(root, path));
            return nullptr;
        }
        at = found;
        start = end + 1;
    }
    return found;
}

void reportMistyped(Node* root, std::string_view path, const Widget* found, const std::type_info& wanted) {
    report(root,
           "widget " + lookUp(root, path) + " is of kind " + found->getKind() + ", not " + kindName(wanted));
}

}  // namespace find_detail

}  // namespace engine::ui
