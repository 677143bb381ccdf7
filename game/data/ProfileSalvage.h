#pragma once
// What can still be read of a broken profile: the top-level members before the
// fault, so a file cut off by a full disk or a bad copy keeps the player's gold
// and progress that came before the cut.
#include <cstddef>
#include <string>

#include <rapidjson/document.h>

namespace profile_salvage {

// Fills doc with an object of the members of `text` that were whole before the
// fault: a scalar value counts only once the ',' or '}' after it was read (a cut
// number is not a shorter number); nested values are skipped, so a file refused
// for its depth keeps every plain member. Returns how many.
size_t readMembersBeforeFault(const std::string& text, rapidjson::Document& doc);

}  // namespace profile_salvage
