/*
 * Turns asset names into bytes and manages files in a writable folder, all through one shared
 * instance. fullPathForFilename() tries the search paths in order; getContents() then reads an
 * absolute path from the file system, and any other from _expansion if it is there, else from
 * _store. The data and string readers build on getContents() and turn a failure into an empty
 * result.
 */
#include "engine/io/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/AppConfig.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::reset() {
    _store.reset();
    _expansion.reset();
    _readHook = nullptr;
    _searchPaths.clear();
    _writablePath.clear();
    // The count goes up whenever the search paths change here or in addSearchPath(), so a result
    // derived from an older count can be recognised as stale.
    ++_generation;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = path;
    // Lookup adds its own slash, so "res//" is stored as "res".
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    if (front)
        _searchPaths.insert(_searchPaths.begin(), p);
    else
        _searchPaths.push_back(p);
    ++_generation;
}

bool FileUtils::assetExists(const std::string& name) const {
    if (name.empty()) return false;
    if (name[0] == '/') {
        std::error_code ec;
        return fs::is_regular_file(name, ec);
    }
    // _expansion is asked first, in the same order as getContents(), so it can override an asset
    // of the same name in _store.
    return (_expansion && _expansion->exists(name)) || (_store && _store->exists(name));
}

std::string FileUtils::fullPathForFilename(const std::string& fileName) const {
    if (fileName.empty() || fileName[0] == '/') return fileName;
    // "assets/x" names the pack's own "x".
    const std::string name = fileName.rfind("assets/", 0) == 0 ? fileName.substr(7) : fileName;
    // The first hit wins: with paths "hd" and "res", "assets/x.png" is tried as "hd/x.png", then
    // "res/x.png".
    for (const auto& dir : _searchPaths) {
        std::string candidate = dir.empty() ? name : dir + "/" + name;
        if (assetExists(candidate)) return candidate;
    }
    // A miss returns the bare name, not an empty string, so a returned path does not prove that
    // the asset exists.
    return name;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return assetExists(fullPathForFilename(name));
}

std::string FileUtils::resolveUserPath(const std::string& path, PathKind kind) const {
    std::error_code ec;
    const fs::path typed(path);
    // The error_code overloads report trouble as "not found" instead of throwing.
    const bool found =
        kind == PathKind::DIRECTORY ? fs::is_directory(typed, ec) : fs::is_regular_file(typed, ec);
    if (found) return fs::absolute(typed, ec).lexically_normal().string();
    const std::string cwd = fs::current_path(ec).string();
    if (kind == PathKind::DIRECTORY) {
        log("file: no directory \"%s\" from the current directory (%s)", path.c_str(), cwd.c_str());
        return {};
    }
    // Only files fall back to the assets; a directory must exist on disk.
    const std::string asset = fullPathForFilename(path);
    if (assetExists(asset)) return asset;
    log("file: \"%s\" is found neither from the current directory (%s) nor among the assets", path.c_str(),
        cwd.c_str());
    return {};
}

ReadStatus FileUtils::getContents(const std::string& name, std::vector<uint8_t>& buffer) const {
    buffer.clear();
    if (name.empty()) return ReadStatus::NOT_EXISTS;
    std::string path = fullPathForFilename(name);
    // Absolute paths bypass both stores and the read hook.
    if (path[0] == '/') return readFileBytes(path, buffer);
    if (_expansion && _expansion->exists(path)) return _expansion->read(path, buffer);
    if (!_store) {
        log("file: no asset store to read \"%s\" from", path.c_str());
        return ReadStatus::NOT_INITIALIZED;
    }
    if (!_store->exists(path)) {
        log("file: cannot open asset \"%s\"", path.c_str());
        return ReadStatus::OPEN_FAILED;
    }
    ReadStatus status = _store->read(path, buffer);
    if (status != ReadStatus::OK) {
        log("file: reading asset \"%s\" failed (%s)", path.c_str(), toString(status));
        return status;
    }
    // The hook gets a mutable pointer and a length, so it can change bytes in place but cannot
    // resize the buffer. It runs only after a complete read from _store.
    if (_readHook) _readHook(buffer.data(), buffer.size());
    return ReadStatus::OK;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<uint8_t> data;
    // A failed read may leave partial bytes behind; dropping them keeps callers from parsing a
    // truncated file. An empty result can therefore mean either a failure or an empty file.
    if (getContents(name, data) != ReadStatus::OK) data.clear();
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

namespace {
// A directory to write in: relative names are taken from the current directory, now, so a later
// change of directory or a read through the search paths cannot send it elsewhere.
std::string writableDirectory(const std::string& path) {
    std::error_code ec;
    fs::path dir = fs::absolute(path, ec);
    if (ec) {
        log("file: cannot make \"%s\" absolute (%s); using it as it is", path.c_str(), ec.message().c_str());
        dir = path;
    }
    std::string text = dir.lexically_normal().string();
    // Callers can append a file name directly to the result.
    if (text.back() != '/') text += '/';
    fs::create_directories(text, ec);
    return text;
}
}  // namespace

const std::string& FileUtils::getWritablePath() const {
    // Worked out on first use and then kept, so later changes to the environment have no effect
    // until the path is cleared.
    if (_writablePath.empty()) {
        // The XDG rule: a relative XDG_DATA_HOME is not a base directory.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        if (xdg && *xdg && *xdg != '/') {
            log("file: XDG_DATA_HOME \"%s\" is not an absolute path; ignored", xdg);
            xdg = nullptr;
        }
        const char* home = std::getenv("HOME");
        // With no usable XDG_DATA_HOME and HOME set to /home/user, the base is
        // /home/user/.local/share; without HOME it starts from /tmp.
        std::string base = xdg && *xdg ? xdg : std::string(home && *home ? home : "/tmp") + "/.local/share";
        _writablePath = writableDirectory(base + "/" + appConfig().dataFolder);
    }
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    // An empty path clears the cached one, and the next getWritablePath() goes back to the
    // default.
    _writablePath = path.empty() ? path : writableDirectory(path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    // Opening truncates an existing file, so a failed write does not preserve the old contents.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        log("file: cannot write \"%s\"", path.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The call stands before "&& ok" so that it runs even after a failed write; the same order
    // below makes sure the file is closed. Buffered data can still fail to reach the disk at
    // either step.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) log("file: writing \"%s\" failed", path.c_str());
    return ok;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // False covers both an error and a file that was not there.
    return fs::remove(path, ec);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) log("file: cannot rename \"%s\" to \"%s\": %s", from.c_str(), to.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace engine
