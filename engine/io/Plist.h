#pragma once
// XML property lists (as written by Particle Designer and Apple's tools) into
// Values: dict -> ValueMap, array -> ValueVector, string/date -> string,
// real -> double, integer -> int (double beyond the int range), true/false ->
// bool, data -> the decoded bytes held in a string.
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// The root value of the plist text, or a null Value (with a log line naming
// `nameForLog`) when the text is not a well-formed plist.
Value parsePlist(std::string_view xml, const std::string& nameForLog);
// Reads the file through FileUtils and parses it; null on any failure.
Value readPlistFile(const std::string& file);

}  // namespace engine
