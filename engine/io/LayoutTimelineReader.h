#pragma once
// Reads the "timeline" object of a layout file (docs/layout-format.md).
#include <rapidjson/document.h>

#include "engine/io/JsonFields.h"
#include "engine/ui/ActionTimeline.h"

namespace engine::layout_reader {

// Null on an error (recorded in `fields`); unknown properties, eases and
// fields are noted and skipped.
ui::ActionTimeline* readTimeline(JsonFields& fields, const rapidjson::Value& value);

}  // namespace engine::layout_reader
