#pragma once
// How a profile file is read: the JSON of one object whose members are the
// game's values, a few levels deep at most.
#include <string>

#include <rapidjson/document.h>

namespace profile_parse {

// Iterative: a file of nested brackets would otherwise overflow the stack. Some numbers too big for
// a double (31e308) read as infinity; written back as plain JSON it would stop the writer half way
// and truncate the whole profile, so infinities and NaN are written and read as the literals
// Infinity and NaN.
inline constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag;

// The game's members are plain values; this leaves room for more. The profile's writer recurses
// once a level, so a value nested deeper is refused on reading rather than crashing the next write.
inline constexpr int kMaxDepth = 16;

// Parses text into doc: true when it is an object. Otherwise doc is null and fault says, for the
// log after the file's name, what is wrong and where ("is not valid JSON (...)").
bool parse(const std::string& text, rapidjson::Document& doc, std::string& fault);

}  // namespace profile_parse
