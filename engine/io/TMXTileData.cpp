// Tile layer data: XML <tile>s, CSV or base64 (plain, zlib, gzip, zstd), whole or in chunks.
#include <zstd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/io/Base64.h"
#include "engine/io/Inflate.h"
#include "engine/io/TMXReading.h"

namespace engine::tmxread {

namespace {

// Both values as written on <data>. An empty encoding means the cells are <tile> children.
struct Encoding {
    std::string encoding;
    std::string compression;
};

// Expects cells to be sized already; the element count must match that size exactly. A <tile>
// without a gid stores 0.
bool readXmlTiles(const XMLElement* holder, std::vector<uint32_t>& cells, Context& ctx) {
    size_t i = 0;
    for (const XMLElement* t = holder->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        if (i == cells.size()) return ctx.fail("more <tile>s than cells");
        unsigned gid = 0;
        t->QueryUnsignedAttribute("gid", &gid);
        cells[i++] = gid;
    }
    if (i != cells.size()) return ctx.fail("fewer <tile>s than cells");
    return true;
}

// Commas are skipped like blanks, so a trailing comma does no harm and "1,,2" reads as two values.
// The final count check is what catches a missing value.
bool readCsv(const char* text, std::vector<uint32_t>& cells, Context& ctx) {
    size_t i = 0;
    const char* p = text ? text : "";
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ',')
            ++p;
        if (!*p) break;
        if (*p < '0' || *p > '9') return ctx.fail(std::string("bad character in CSV data: '") + *p + "'");
        uint64_t v = 0;
        while (*p >= '0' && *p <= '9') {
            v = v * 10 + static_cast<uint64_t>(*p++ - '0');
            // Checked after each digit, so v never exceeds ten times UINT32_MAX plus 9 and the
            // 64-bit sum cannot wrap, however long the number.
            if (v > UINT32_MAX) return ctx.fail("a CSV gid does not fit 32 bits");
        }
        if (i == cells.size()) return ctx.fail("more CSV values than cells");
        cells[i++] = static_cast<uint32_t>(v);
    }
    if (i != cells.size())
        return ctx.fail("CSV data holds " + std::to_string(i) + " values for " +
                        std::to_string(cells.size()) + " cells");
    return true;
}

// Unpacks into out without insisting on the exact size: expected only caps the compressed formats,
// and readBase64 compares the final length.
bool decompress(const std::vector<uint8_t>& packed, const std::string& compression, size_t expected,
                std::vector<uint8_t>& out, Context& ctx) {
    if (compression.empty()) {
        out = packed;
        return true;
    }
    if (compression == "zlib" || compression == "gzip") {
        // One byte of room beyond the expected size tells "too long" from "just right".
        if (!inflateBytes(packed.data(), packed.size(), out, expected + 1))
            return ctx.fail(compression + " data does not inflate to the layer's " +
                            std::to_string(expected) + " bytes");
        return true;
    }
    if (compression == "zstd") {
        // The spare byte does the same job here: a result of expected + 1 bytes is rejected by the
        // caller, and anything longer makes ZSTD_decompress return an error.
        out.resize(expected + 1);
        size_t n = ZSTD_decompress(out.data(), out.size(), packed.data(), packed.size());
        if (ZSTD_isError(n))
            return ctx.fail(std::string("zstd data does not decompress (") + ZSTD_getErrorName(n) + ")");
        out.resize(n);
        return true;
    }
    return ctx.fail("unknown compression \"" + compression + "\"");
}

bool readBase64(const char* text, const std::string& compression, std::vector<uint32_t>& cells,
                Context& ctx) {
    std::vector<uint8_t> packed, bytes;
    if (!base64Decode(text ? text : "", packed)) return ctx.fail("bad base64 data");
    // Each cell is one 32-bit number, so a 10 by 10 layer needs 400 bytes.
    size_t expected = cells.size() * 4;
    if (!decompress(packed, compression, expected, bytes, ctx)) return false;
    if (bytes.size() != expected)
        return ctx.fail("data holds " + std::to_string(bytes.size()) + " bytes for " +
                        std::to_string(cells.size()) + " cells");
    for (size_t i = 0; i < cells.size(); ++i) {
        const uint8_t* b = &bytes[i * 4];
        // Assembled byte by byte, lowest first, so the result does not depend on the host's byte
        // order: 2, 1, 0, 0 gives 2 + 256 = 258.
        cells[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return true;
}

// Charges the cells to the budget shared by all layers of the map before allocating them. The
// signs are tested first because a negative int cast to size_t would become huge. Nothing is given
// back later.
bool reserveCells(int width, int height, std::vector<uint32_t>& cells, Context& ctx) {
    if (width < 0 || height < 0) return ctx.fail("negative layer size");
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (count > ctx.cellsLeft) return ctx.fail("too many cells (" + std::to_string(count) + ")");
    ctx.cellsLeft -= count;
    cells.assign(count, 0);
    return true;
}

// Fills cells that reserveCells has already sized; holder is either the <data> element or one
// <chunk>. For CSV the compression value is ignored.
bool decodeCells(const XMLElement* holder, const Encoding& enc, std::vector<uint32_t>& cells, Context& ctx) {
    if (enc.encoding.empty())
        return enc.compression.empty() ? readXmlTiles(holder, cells, ctx)
                                       : ctx.fail("compression without an encoding");
    if (enc.encoding == "csv") return readCsv(holder->GetText(), cells, ctx);
    if (enc.encoding == "base64") return readBase64(holder->GetText(), enc.compression, cells, ctx);
    return ctx.fail("unknown encoding \"" + enc.encoding + "\"");
}

// Position and size in cells; x and y may be negative.
struct Chunk {
    int x, y, width, height;
    std::vector<uint32_t> cells;
};

// Infinite maps: the layer covers the bounding box of its chunks.
bool readChunks(const XMLElement* data, const Encoding& enc, TMXLayerInfo& layer, Context& ctx) {
    std::vector<Chunk> chunks;
    for (const XMLElement* c = data->FirstChildElement("chunk"); c; c = c->NextSiblingElement("chunk")) {
        Chunk chunk{intAttr(c, "x"), intAttr(c, "y"), intAttr(c, "width"), intAttr(c, "height"), {}};
        // Keeps every later sum far from overflowing.
        constexpr int kLimit = 1 << 24;
        // With all four values within 16777216 either way, x + width stays at or below 33554432
        // and the bounding box at or below 50331648 across, both well inside an int.
        auto tooFar = [](int v) { return v < -kLimit || v > kLimit; };
        if (tooFar(chunk.x) || tooFar(chunk.y) || tooFar(chunk.width) || tooFar(chunk.height))
            return ctx.fail("a chunk lies too far out");
        if (!reserveCells(chunk.width, chunk.height, chunk.cells, ctx) ||
            !decodeCells(c, enc, chunk.cells, ctx))
            return ctx.within("chunk (" + std::to_string(chunk.x) + "," + std::to_string(chunk.y) + ")");
        chunks.push_back(std::move(chunk));
    }
    if (chunks.empty()) {
        layer.width = layer.height = 0;
        layer.cells.clear();
        return true;
    }
    // Starting from the opposite extremes lets the first chunk set all four bounds.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const Chunk& c : chunks) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x + c.width);
        maxY = std::max(maxY, c.y + c.height);
    }
    // The first cell of layer.cells lies at this map position, which is negative when chunks
    // extend left of or above zero.
    layer.originX = minX;
    layer.originY = minY;
    // The bounding box is charged on top of the chunks themselves, so two small chunks far apart
    // can still exceed the budget. The zero fill also supplies the gaps between chunks.
    if (!reserveCells(maxX - minX, maxY - minY, layer.cells, ctx)) return false;
    layer.width = maxX - minX;
    layer.height = maxY - minY;
    // Copies row by row, since a chunk's rows are narrower than the layer's. With 16-wide chunks
    // at x = -16 and x = 0 the layer is 32 wide, and row r of the second starts at r * 32 + 16.
    // Where chunks overlap, the later one wins.
    for (const Chunk& c : chunks)
        for (int r = 0; r < c.height; ++r)
            std::copy_n(
                c.cells.begin() + static_cast<ptrdiff_t>(r) * c.width, c.width,
                layer.cells.begin() + static_cast<ptrdiff_t>(c.y - minY + r) * layer.width + (c.x - minX));
    return true;
}

}  // namespace

// A single <chunk> child selects the chunked path, which works out the layer's size itself.
// Otherwise layer.width and layer.height must already be set by the caller. The encoding is read
// here once and applies to all chunks.
bool readLayerData(const XMLElement* data, TMXLayerInfo& layer, Context& ctx) {
    Encoding enc{stringAttr(data, "encoding"), stringAttr(data, "compression")};
    if (data->FirstChildElement("chunk")) return readChunks(data, enc, layer, ctx);
    return reserveCells(layer.width, layer.height, layer.cells, ctx) &&
           decodeCells(data, enc, layer.cells, ctx);
}

}  // namespace engine::tmxread
