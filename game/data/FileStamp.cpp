/*
 * Builds a file's stamp from a single stat call, so that comparing two stamps shows a replaced or
 * rewritten file.
 */
#include "game/data/FileStamp.h"

#include <sys/stat.h>

namespace data_io {

namespace {
int64_t nanoseconds(const timespec& t) {
    // Widened before the multiplication, which would overflow 32 bits from three seconds on.
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
}  // namespace

FileStamp FileStamp::of(const std::string& path) {
    struct stat st {};
    FileStamp stamp;
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    return stamp;
}

}  // namespace data_io
