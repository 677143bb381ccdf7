#include "game/data/AtomicWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/StorageSync.h"

namespace data_io {

namespace {
// A rename is an entry in the directory: only a sync of the directory puts it on disk.
bool syncDirectoryOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

std::string temporaryPathFor(const std::string& path) {
    // Same directory, so the rename never crosses file systems.
    return path + ".tmp";
}

void removeLeftoverTemporary(const std::string& path) {
    std::string temp = temporaryPathFor(path);
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    if (!fu->isFileExist(temp)) return;
    engine::log("profile: removing \"%s\" left by an interrupted write", temp.c_str());
    fu->removeFile(temp);
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    std::string temp = temporaryPathFor(path);
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        engine::log("profile: cannot create \"%s\"", temp.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    if (!ok) {
        engine::log("profile: writing \"%s\" failed; the profile is unchanged", temp.c_str());
        fu->removeFile(temp);
        return false;
    }
    if (!fu->renameFile(temp, path)) {
        fu->removeFile(temp);
        return false;
    }
    // The new file is in place either way; an unsynced directory only risks the old one after a power cut.
    if (!syncDirectoryOf(path)) engine::log("profile: cannot sync the directory of \"%s\"", path.c_str());
    engine::requestStorageSync();
    return true;
}

}  // namespace data_io
