#include "game/data/AtomicWrite.h"

#include <unistd.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace data_io {

bool writeFileAtomically(const std::string& path, const std::string& text) {
    // Same directory, so the rename never crosses file systems.
    std::string temp = path + ".tmp";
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
    return true;
}

}  // namespace data_io
