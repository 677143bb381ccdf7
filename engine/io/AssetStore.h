#pragma once
// Where packaged assets come from: a directory pack on desktop and in tests,
// the app package on a phone. Names are relative ("res/x.png").
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ReadStatus { OK, NOT_EXISTS, OPEN_FAILED, READ_FAILED, NOT_INITIALIZED };

const char* toString(ReadStatus status);

class AssetStore {
public:
    virtual ~AssetStore() = default;
    virtual bool exists(const std::string& name) const = 0;
    // Reads the whole asset. A short read returns READ_FAILED with `out`
    // holding the bytes that did arrive.
    virtual ReadStatus read(const std::string& name, std::vector<uint8_t>& out) const = 0;
};

// Assets as plain files below a root directory.
class DirectoryAssetStore : public AssetStore {
public:
    explicit DirectoryAssetStore(std::string root) : _root(std::move(root)) {}
    bool exists(const std::string& name) const override;
    ReadStatus read(const std::string& name, std::vector<uint8_t>& out) const override;
    const std::string& root() const { return _root; }

private:
    std::string pathOf(const std::string& name) const;
    std::string _root;
};

// Reads a whole file of the file system.
ReadStatus readFileBytes(const std::string& path, std::vector<uint8_t>& out);

}  // namespace engine
