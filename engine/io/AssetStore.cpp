/*
 * Reads whole files into byte buffers and reports failures as a ReadStatus. DirectoryAssetStore
 * turns an asset name into a path under its root and leaves the reading to readFileBytes.
 */
#include "engine/io/AssetStore.h"

#include <cstdio>
#include <filesystem>

namespace engine {

const char* toString(ReadStatus status) {
    switch (status) {
        case ReadStatus::OK:
            return "ok";
        case ReadStatus::NOT_EXISTS:
            return "not-exists";
        case ReadStatus::OPEN_FAILED:
            return "open-failed";
        case ReadStatus::READ_FAILED:
            return "read-failed";
        case ReadStatus::NOT_INITIALIZED:
            return "not-initialised";
    }
    return "unknown";
}

// An empty file is OK with an empty buffer. A directory or other path that is not a regular file
// counts as NOT_EXISTS.
ReadStatus readFileBytes(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return ReadStatus::NOT_EXISTS;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return ReadStatus::OPEN_FAILED;
    std::fseek(f, 0, SEEK_END);
    long length = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (length < 0) {
        std::fclose(f);
        return ReadStatus::READ_FAILED;
    }
    out.resize(static_cast<size_t>(length));
    size_t got = length > 0 ? std::fread(out.data(), 1, out.size(), f) : 0;
    std::fclose(f);
    if (got < out.size()) {
        out.resize(got);
        return ReadStatus::READ_FAILED;
    }
    return ReadStatus::OK;
}

// An empty result means the name was refused, and callers test for it. With root "pack",
// "res/x.png" becomes "pack/res/x.png".
std::string DirectoryAssetStore::pathOf(const std::string& name) const {
    // Asset names never climb out of the pack.
    if (name.empty() || name.find("..") != std::string::npos) return {};
    return _root + "/" + name;
}

bool DirectoryAssetStore::exists(const std::string& name) const {
    std::string p = pathOf(name);
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

ReadStatus DirectoryAssetStore::read(const std::string& name, std::vector<uint8_t>& out) const {
    std::string p = pathOf(name);
    if (p.empty()) return ReadStatus::NOT_EXISTS;
    ReadStatus s = readFileBytes(p, out);
    // An accepted name with no file behind it reports OPEN_FAILED. From this method NOT_EXISTS
    // means only that pathOf refused the name, and then out is left untouched.
    return s == ReadStatus::NOT_EXISTS ? ReadStatus::OPEN_FAILED : s;
}

}  // namespace engine
