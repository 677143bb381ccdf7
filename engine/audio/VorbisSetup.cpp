/*
 * Adds up the codebook entries that the Vorbis setup headers in a block of Ogg bytes declare,
 * without building any codebook. The bytes go through libogg's page and stream layers until whole
 * packets come out. A setup packet is then walked bit by bit in setupEntries, which must consume
 * one codebook's fields exactly to find where the next begins. OggStream::open calls this before
 * libvorbisfile sees the file and refuses a total over its limit.
 */
#include "engine/audio/VorbisSetup.h"

#include <ogg/ogg.h>

#include <cmath>
#include <cstring>
#include <map>

namespace engine {

namespace {

constexpr long kCodebookSync = 0x564342;  // "BCV"

// Width of v in binary: 0 for 0, 4 for 8 (1000).
int bitsFor(uint64_t v) {
    int n = 0;
    for (; v; v >>= 1)
        ++n;
    return n;
}

// The largest r with r^dim <= entries (how many values a type-1 lookup holds).
uint64_t lookup1Values(uint64_t entries, uint64_t dim) {
    if (dim == 0) return 0;
    auto fits = [&](uint64_t r) {
        uint64_t power = 1;
        for (uint64_t d = 0; d < dim && power <= entries; ++d)
            power *= r;
        return power <= entries;
    };
    // pow can land just under a whole root, so integer steps correct it: for 1000 entries and dim
    // 3, a result of 9.99... truncates to 9 and fits(10) lifts it to 10.
    auto r = uint64_t(std::pow(double(entries), 1.0 / double(dim)));
    while (fits(r + 1))
        ++r;
    while (r > 0 && !fits(r))
        --r;
    return r;
}

class BitReader {
public:
    BitReader(unsigned char* data, long bytes) : _bytes(bytes) { oggpack_readinit(&_b, data, int(bytes)); }
    // -1 once the packet ends.
    long read(int bits) { return bits == 0 ? 0 : oggpack_read(&_b, bits); }
    bool skip(uint64_t bits) {
        if (bits > uint64_t(_bytes) * 8 - uint64_t(oggpack_bits(&_b))) return false;
        for (; bits > 24; bits -= 24)
            oggpack_adv(&_b, 24);
        oggpack_adv(&_b, int(bits));
        return true;
    }

private:
    oggpack_buffer _b;
    long _bytes;
};

// Sums the entries of the codebooks of one setup packet, as far as it reads.
// A broken codebook ends the count: libvorbis refuses the file there too.
uint64_t setupEntries(ogg_packet& packet) {
    BitReader in(packet.packet, packet.bytes);
    in.skip(7 * 8);  // packet type 5 and "vorbis"
    long books = in.read(8) + 1;
    uint64_t total = 0;
    for (long book = 0; book < books; ++book) {
        if (in.read(24) != kCodebookSync) break;
        long dim = in.read(16), entries = in.read(24);
        if (dim < 0 || entries < 0) break;
        // Counted before the entry lengths are read, so a codebook whose packet ends early still
        // adds what it declares.
        total += uint64_t(entries);
        long ordered = in.read(1);
        if (ordered == 0) {
            long sparse = in.read(1);
            bool ended = sparse < 0;
            for (long i = 0; i < entries && !ended; ++i) {
                // A dense codebook spends 5 bits per entry; a sparse one spends a flag bit, then 5
                // bits if the entry is used. The packet's end stops the loop however many entries
                // are declared.
                long used = sparse ? in.read(1) : 1;
                ended = used < 0 || (used && in.read(5) < 0);
            }
            if (ended) break;
        } else if (ordered == 1) {
            long length = in.read(5) + 1;
            for (long i = 0; i < entries && length > 0 && length <= 32; ++length) {
                // The field narrows with the entries left: for 8 entries the first run takes 4
                // bits, and after a run of 3 the next takes 3 bits for the 5 left.
                long run = in.read(bitsFor(uint64_t(entries - i)));
                if (run < 0) return total;
                i += run;
            }
        } else {
            break;
        }
        long lookup = in.read(4);
        if (lookup == 1 || lookup == 2) {
            in.read(32);
            in.read(32);
            long valueBits = in.read(4) + 1;
            in.read(1);
            // With 81 entries of dimension 4, type 1 stores 3 values (3^4 = 81) and type 2 stores
            // 324.
            uint64_t values = lookup == 1 ? lookup1Values(uint64_t(entries), uint64_t(dim))
                                          : uint64_t(entries) * uint64_t(dim);
            if (valueBits <= 0 || !in.skip(values * uint64_t(valueBits))) break;
        } else if (lookup != 0) {
            break;
        }
    }
    return total;
}

bool isSetupPacket(const ogg_packet& p) {
    return p.bytes > 7 && p.packet[0] == 5 && !std::memcmp(p.packet + 1, "vorbis", 6);
}

}  // namespace

uint64_t vorbisCodebookEntries(const uint8_t* data, size_t length) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(length));
    if (!buffer) {
        ogg_sync_clear(&sync);
        return 0;
    }
    std::memcpy(buffer, data, length);
    ogg_sync_wrote(&sync, long(length));
    std::map<int, ogg_stream_state> streams;
    uint64_t total = 0;
    ogg_page page;
    for (int got; (got = ogg_sync_pageout(&sync, &page)) != 0;) {
        if (got < 0) continue;  // bytes skipped to the next page
        int serial = ogg_page_serialno(&page);
        auto [it, fresh] = streams.try_emplace(serial);
        if (fresh) {
            ogg_stream_init(&it->second, serial);
        } else if (ogg_page_bos(&page)) {
            ogg_stream_reset(&it->second);  // a chained link reusing the serial number
        }
        ogg_stream_pagein(&it->second, &page);
        ogg_packet packet;
        // Packets can span pages, so one page may complete none or several. A negative result
        // marks a gap, and the loop goes on past it.
        for (int out; (out = ogg_stream_packetout(&it->second, &packet)) != 0;)
            if (out > 0 && isSetupPacket(packet)) total += setupEntries(packet);
    }
    for (auto& [serial, stream] : streams)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return total;
}

}  // namespace engine
