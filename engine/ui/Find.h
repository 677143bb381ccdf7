#pragma once
// Typed look-ups in a widget tree. A screen names the widgets it needs; one
// that is missing or of another kind gives null and one log line naming the
// layout file the tree was loaded from, so a broken layout says what it lacks.
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/ui/Widget.h"

namespace engine::ui {

namespace find_detail {
// The widget at path under root, or null after logging the miss.
Widget* widgetAt(Node* root, std::string_view path);
// Logs once that the widget at path is not the kind asked for.
void reportMistyped(Node* root, std::string_view path, const Widget* found, const std::type_info& wanted);
}  // namespace find_detail

// The layout file of the tree node belongs to: the nearest ancestor (or node
// itself) that the layout loader marked. Empty for trees built in code.
const std::string& layoutFileOf(const Node* node);

// The widget at path under root as a T, null when it is missing or is not a T.
// A path is one name or names joined by "/" ("bottom_panel/item_2/number"):
// each name is a widget anywhere under the one before, depth first, the first
// under root itself included. A null root gives null quietly (a missing layout
// was logged when it was loaded); each other miss is logged once per layout
// file, start widget and path, so a look-up repeated every frame logs once.
template <typename T = Widget>
T* find(Node* root, std::string_view path) {
    Widget* found = find_detail::widgetAt(root, path);
    if (!found) return nullptr;
    if (auto* typed = dynamic_cast<T*>(found)) return typed;
    find_detail::reportMistyped(root, path, found, typeid(T));
    return nullptr;
}

}  // namespace engine::ui
