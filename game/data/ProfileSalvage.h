#pragma once
// What can still be read of a broken profile: the top-level members before the
// fault, so a file cut off by a full disk or a bad copy keeps the player's gold
// and progress that came before the cut.
#include <cstddef>
#include <string>

#include <rapidjson/document.h>

namespace profile_salvage {

// How the profile is parsed. Iterative: a file of nested brackets would otherwise overflow the
// stack. Some numbers too big for a double (31e308) read as infinity; written back as plain JSON
// it would stop the writer half way and truncate the whole profile, so infinities and NaN are
// written and read as the literals Infinity and NaN.
inline constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag;

// Fills doc with an object of the members of `text` that were whole before the
// fault: a scalar value counts only once the ',' or '}' after it was read (a cut
// number is not a shorter number); nested values are skipped. Returns how many.
size_t readMembersBeforeFault(const std::string& text, rapidjson::Document& doc);

}  // namespace profile_salvage
