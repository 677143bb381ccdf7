#pragma once
// Builds widgets from the widget objects of a layout file (format in
// docs/layout-format.md). Wrong types end the read (recorded in `fields`);
// unknown kinds and fields are noted in the log and skipped.
#include <rapidjson/document.h>

#include <string>

#include "engine/io/JsonFields.h"
#include "engine/ui/Widget.h"

namespace engine::layout_reader {

// The widget of `value` with its children, autoreleased. Null when the kind is
// unknown (noted) or on an error (check fields.failed()). `path` says where the
// object sits in the file, for messages ("root/children[2]").
ui::Widget* readWidget(JsonFields& fields, const rapidjson::Value& value, const std::string& path,
                       int depth = 0);

// Deeper widget trees are refused (no screen needs them; a hostile file could overflow the stack).
inline constexpr int kMaxWidgetDepth = 64;

}  // namespace engine::layout_reader
