#pragma once
// What a file is on disk, to tell whether anyone changed it since it was last
// read: every write through writeFileAtomically makes a new file (another inode),
// and a file rewritten in place changes its size or its times.
#include <cstdint>
#include <string>

namespace data_io {

struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    // The stamp of what is at path now; a missing file's stamp is all zero.
    static FileStamp of(const std::string& path);
    bool operator==(const FileStamp&) const = default;
};

}  // namespace data_io
