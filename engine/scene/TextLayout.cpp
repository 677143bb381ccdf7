/*
 * Turns text into placed glyphs. decodeUtf8() yields code points; layoutText() splits them at
 * newlines, lets wrapParagraph() break each paragraph into lines, and places glyphs once all line
 * widths are known, as the box may depend on the widest. Lines are index ranges into the text, not
 * copies. Measuring and placing both kern only between neighbours on the same line, so a line's
 * width agrees with its pen positions.
 */
#include "engine/scene/TextLayout.h"

#include <algorithm>

namespace engine {

// Malformed input never stops the decoding: a bad byte gives one U+FFFD and the scan resumes at
// the very next byte. For a good sequence such as E2 82 AC, the lead byte leaves 2, then (2 << 6)
// | 2 = 130 and (130 << 6) | 0x2C = 0x20AC.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte's high bits tell how many bytes follow; a stray continuation byte gives
        // -1. The check below also rejects a sequence cut off by the end of the text, so the loop
        // cannot read past it.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= n) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The smallest value that needs each length. C0 80 would decode to 0, below 0x80, so it is
        // refused as overlong; both its bytes end up as U+FFFD.
        static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

bool isSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t';
}
// Scripts written without spaces may break after any character.
bool breaksAnywhere(char32_t cp) {
    return cp >= 0x2E80 && cp <= 0x9FFF;
}

// Pen advance of t[i] in a line starting at `begin`, kerning with its left neighbour included.
float step(const std::u32string& t, size_t begin, size_t i, const GlyphMetrics& m) {
    return (i > begin ? m.kerning(t[i - 1], t[i]) : 0) + m.advance(t[i]);
}

float measure(const std::u32string& t, size_t begin, size_t end, const GlyphMetrics& m) {
    float w = 0;
    for (size_t i = begin; i < end; ++i)
        w += step(t, begin, i, m);
    return w;
}

// Splits one paragraph [begin, end) into lines no wider than maxWidth (0 = any).
void wrapParagraph(const std::u32string& t, size_t begin, size_t end, float maxWidth, const GlyphMetrics& m,
                   std::vector<TextLine>& lines) {
    size_t start = begin;
    // The body runs at least once, so an empty paragraph still yields a line of width 0 and takes
    // up its height.
    do {
        // fitEnd is one past the last character that fits. breakEnd and breakNext record the
        // latest break: where this line would end and the next begin. With 10 units per character,
        // no kerning and a limit of 50, "ab cd ef" stops at "e" with breakEnd 5 and breakNext 6,
        // giving "ab cd" and "ef".
        size_t fitEnd = start, breakEnd = 0, breakNext = 0;
        float width = 0;
        for (size_t j = start; j < end; ++j) {
            float w = width + step(t, start, j, m);
            // Spaces may hang over the edge, as they are trimmed later. The first character is
            // accepted even when too wide, otherwise the line would take nothing and the loop
            // would not advance.
            if (maxWidth > 0 && w > maxWidth && j > start && !isSpace(t[j])) break;
            width = w;
            fitEnd = j + 1;
            if (isSpace(t[j])) {
                breakEnd = j;
                breakNext = j + 1;
            } else if (breaksAnywhere(t[j])) {
                breakEnd = breakNext = j + 1;
            }
        }
        size_t lineEnd = fitEnd, next = fitEnd;
        // Without a break in the line, an overlong word is cut at fitEnd.
        if (fitEnd < end && breakNext > start) {
            lineEnd = breakEnd;
            next = breakNext;
        }
        while (lineEnd > start && isSpace(t[lineEnd - 1]))
            --lineEnd;
        // Measured again because `width` may include trimmed spaces or characters moved to the
        // next line. The x of 0 stands for left alignment until layoutText() changes it.
        lines.push_back({start, lineEnd, 0, measure(t, start, lineEnd, m)});
        start = next;
        // A wrapped line does not start with the spaces it was broken at.
        while (start < end && isSpace(t[start]))
            ++start;
    } while (start < end);
}

}  // namespace

TextLayout layoutText(const std::u32string& text, const GlyphMetrics& metrics, const TextBox& box) {
    TextLayout out;
    out.lineHeight = metrics.lineHeight();
    float wrap = box.dimensions.width > 0 ? box.dimensions.width : box.maxLineWidth;
    // Ends only after handling the paragraph that reaches the end of the text, so empty text gives
    // one line and "a\n" gives two, the second empty.
    for (size_t begin = 0;;) {
        size_t end = text.find(U'\n', begin);
        if (end == std::u32string::npos) end = text.size();
        wrapParagraph(text, begin, end, wrap, metrics, out.lines);
        if (end == text.size()) break;
        begin = end + 1;
    }
    float widest = 0;
    for (const TextLine& l : out.lines)
        widest = std::max(widest, l.width);
    float textHeight = out.lineHeight * static_cast<float>(out.lines.size());
    out.box.width = box.dimensions.width > 0 ? box.dimensions.width : widest;
    out.box.height = box.dimensions.height > 0 ? box.dimensions.height : textHeight;
    // Offsets run downwards from the top of the box. Three lines of 20 centred in a height of 100
    // start at 20, and with an ascent of 15 the baselines are 35, 55 and 75. Text taller than a
    // fixed box gets a negative top when centred or bottom-aligned.
    float top = 0;
    if (box.vAlign == TextVAlignment::CENTER) top = (out.box.height - textHeight) / 2;
    if (box.vAlign == TextVAlignment::BOTTOM) top = out.box.height - textHeight;
    float baseline = top + metrics.ascent();
    for (TextLine& line : out.lines) {
        if (box.hAlign == TextHAlignment::CENTER) line.x = (out.box.width - line.width) / 2;
        if (box.hAlign == TextHAlignment::RIGHT) line.x = out.box.width - line.width;
        float pen = line.x;
        for (size_t i = line.begin; i < line.end; ++i) {
            // Kerning moves the pen before the glyph is stored, so its x already includes it.
            // Spaces inside a line get entries too.
            if (i > line.begin) pen += metrics.kerning(text[i - 1], text[i]);
            out.glyphs.push_back({text[i], pen, baseline});
            pen += metrics.advance(text[i]);
        }
        baseline += out.lineHeight;
    }
    return out;
}

}  // namespace engine
