#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding) as plists and maps embed it.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Decodes `text`, skipping ASCII whitespace (editors wrap long lines). Returns
// false on any other character outside the alphabet or on bad padding.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);

}  // namespace engine
