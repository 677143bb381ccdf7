#pragma once
#include <string>

namespace data_io {
// Writes text to a temporary file beside path, flushes it to disk and renames
// it over path, so a crash mid-write leaves the old file or the new one, never
// a torn mix. False (and the old file untouched) on any failure.
bool writeFileAtomically(const std::string& path, const std::string& text);
}  // namespace data_io
