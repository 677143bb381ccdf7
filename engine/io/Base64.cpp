/*
 * Decodes base64 text to bytes through a lookup table built at compile time. Sextets gather four
 * at a time into three bytes, and a shorter tail is handled after the loop. On failure the output
 * may already hold some decoded bytes.
 */
#include "engine/io/Base64.h"

#include <array>

namespace engine {

namespace {
constexpr int8_t kInvalid = -1;
constexpr int8_t kSpace = -2;

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t)
        v = kInvalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        t[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'})
        t[static_cast<uint8_t>(c)] = kSpace;
    return t;
}
constexpr auto kTable = makeTable();
}  // namespace

bool base64Decode(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;    // sextets in the current group
    int padding = 0;  // "=" seen; only more "=" and whitespace may follow
    for (char ch : text) {
        int8_t v = kTable[static_cast<uint8_t>(ch)];
        if (v == kSpace) continue;
        // Must come before the invalid check, because '=' is marked invalid in the table.
        if (ch == '=') {
            ++padding;
            continue;
        }
        if (v == kInvalid || padding) return false;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A tail of 2 or 3 sextets carries 1 or 2 bytes; padding, when present, must complete the group.
    if (count == 1 || (padding && count + padding != 4) || (!count && padding)) return false;
    // Two sextets hold 12 bits, of which the lowest 4 are dropped: "TQ==" gives 19 * 64 + 16 =
    // 1232, and 1232 >> 4 = 77, the letter M. Three hold 18 bits, so the bytes start at bits 10
    // and 2.
    if (count >= 2) out.push_back(static_cast<uint8_t>(bits >> (count == 2 ? 4 : 10)));
    if (count == 3) out.push_back(static_cast<uint8_t>(bits >> 2));
    return true;
}

}  // namespace engine
