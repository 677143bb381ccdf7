/*
 * Unpacks a complete zlib or gzip stream from memory, growing the output chunk by chunk up to a
 * cap.
 */
#include "engine/io/Inflate.h"

#include <zlib.h>

#include <algorithm>

namespace engine {

bool isGzip(const uint8_t* data, size_t length) {
    return length >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

bool inflateBytes(const uint8_t* data, size_t length, std::vector<uint8_t>& out, size_t maxOutput) {
    out.clear();
    if (!data || length == 0) return false;
    z_stream zs{};
    // 32 + window bits: accept a zlib or a gzip header.
    if (inflateInit2(&zs, 32 + MAX_WBITS) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(std::min<size_t>(length, UINT32_MAX));
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (out.size() >= maxOutput) break;
        // Offers twice the input size, at least 16384 bytes, but no more than the cap still
        // allows: 10000 input bytes give a chunk of 20000.
        size_t chunk = std::min<size_t>(std::max<size_t>(length * 2, 16384), maxOutput - out.size());
        size_t used = out.size();
        out.resize(used + chunk);
        zs.next_out = out.data() + used;
        zs.avail_out = static_cast<uInt>(chunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(used + chunk - zs.avail_out);
        // No progress with input left means the stream is truncated.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)) break;
    }
    inflateEnd(&zs);
    // Success needs the end of the stream; stopping at the cap or for lack of input drops the
    // partial output.
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine
