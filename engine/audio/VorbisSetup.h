#pragma once
// A look at Vorbis setup headers before libvorbis builds them. A codebook can
// declare millions of entries in a few bytes, and libvorbis lays out every one
// of them (tables, sorting) as decoding starts: a 1 KB file can ask for seconds
// of work and gigabytes. Real encoders write about ten thousand entries in all.
#include <cstddef>
#include <cstdint>

namespace engine {

// Entries declared by all codebooks of every Vorbis setup header in the Ogg
// bytes (every logical stream and chained link).
uint64_t vorbisCodebookEntries(const uint8_t* data, size_t length);

}  // namespace engine
