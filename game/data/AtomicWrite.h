#pragma once
#include <string>

namespace data_io {
// Writes text to a temporary file beside path, flushes it to disk and renames
// it over path, then flushes the directory so the rename itself survives a
// power cut. A crash mid-write leaves the old file or the new one, never a torn
// mix. False (and the old file untouched) on any failure.
bool writeFileAtomically(const std::string& path, const std::string& text);
// The temporary file writeFileAtomically uses for path.
std::string temporaryPathFor(const std::string& path);
// Removes the temporary file a killed write left beside path, if any.
void removeLeftoverTemporary(const std::string& path);
}  // namespace data_io
