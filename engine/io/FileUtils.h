#pragma once
// Resolves names through the search paths and reads them: names beginning
// with "/" are file-system paths, read plain; everything else is a packaged
// asset, passed through the read hook (the game's decipher) once read whole.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/AssetStore.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Packaged assets. The expansion store, when set, is asked first and its
    // files are returned unchanged.
    void setAssetStore(std::shared_ptr<AssetStore> store) {
        _store = std::move(store);
        ++_generation;
    }
    void setExpansionStore(std::shared_ptr<AssetStore> store) {
        _expansion = std::move(store);
        ++_generation;
    }
    // Transforms every asset read from the package, in place.
    using ReadHook = std::function<void(uint8_t* data, size_t length)>;
    void setAssetReadHook(ReadHook hook) {
        _readHook = std::move(hook);
        ++_generation;
    }

    // Search paths: a relative name is tried under each, in order, then as is.
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // The first existing candidate, or the name itself when none exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // A path a person typed (command line, script). A file under the current
    // directory comes first, as an absolute path (read plain); else an asset
    // name found through the search paths. A directory is looked for under the
    // current directory only (the pack holds files). Empty, with a log line,
    // when there is neither.
    enum class PathKind { FILE, DIRECTORY };
    std::string resolveUserPath(const std::string& path, PathKind kind = PathKind::FILE) const;

    // The asset read with its status.
    ReadStatus getContents(const std::string& name, std::vector<uint8_t>& buffer) const;
    // Convenience reads: empty on any failure.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // Writable directory: absolute, ending with "/"; the XDG data directory on desktop. A relative
    // path set here is a directory under the current one, never an asset name; empty: the default.
    const std::string& getWritablePath() const;
    void setWritablePath(const std::string& path);
    // Plain file-system writes, for the profile and screenshots.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;

    // Drops stores, hooks and search paths (tests).
    void reset();
    // Changes whenever what a packaged name reads could change (stores, hook, search paths);
    // caches of parsed assets are valid for one generation.
    unsigned generation() const { return _generation; }

private:
    bool assetExists(const std::string& name) const;
    std::shared_ptr<AssetStore> _store;
    std::shared_ptr<AssetStore> _expansion;
    ReadHook _readHook;
    std::vector<std::string> _searchPaths;
    mutable std::string _writablePath;
    unsigned _generation = 0;
};

}  // namespace engine
