// berrytrek-encipher SOURCE DEST: writes an enciphered copy of every file
// below SOURCE to the same path below DEST, one progress line per folder,
// and removes files from DEST that SOURCE no longer has.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/cipher/AssetCipher.h"

namespace fs = std::filesystem;

namespace {

// Written at the root of DEST as the last step, so a run that stops on a file it cannot pack
// leaves no new stamp. It has no counterpart in SOURCE, hence its exemption in removeStale.
constexpr const char* kStamp = ".packed";

struct Folder {
    size_t files = 0;
    uintmax_t bytes = 0;
};

// One dotted component is enough: both `.x` and `a/.b/c` are hidden. The length test lets a lone
// "." pass.
bool hidden(const fs::path& relative) {
    for (const fs::path& part : relative)
        if (part.string().size() > 1 && part.string()[0] == '.') return true;
    return false;
}

bool packFile(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit without eofbit, and is refused here before the
    // copy in DEST is truncated.
    if (!in.good() && !in.eof()) return false;
    asset_cipher::encipher(data.data(), data.size());
    std::error_code ec;
    // An error here is not reported on its own: without the folder the open below fails, and
    // out.good() returns false.
    fs::create_directories(to.parent_path(), ec);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return out.good();
}

// Files of DEST that SOURCE does not have any more.
void removeStale(const fs::path& dest, const std::set<fs::path>& packed) {
    // Collected first and removed after the walk, so the iterator does not run over a tree that is
    // changing. Only regular files are listed, so a folder emptied this way stays.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(dest)) {
        fs::path relative = fs::relative(entry.path(), dest);
        if (entry.is_regular_file() && relative != kStamp && !packed.count(relative))
            stale.push_back(entry.path());
    }
    for (const fs::path& p : stale) {
        std::printf("encipher: removing stale %s\n", fs::relative(p, dest).string().c_str());
        fs::remove(p);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR DEST_DIR\n", argv[0]);
        return 2;
    }
    fs::path source = argv[1], dest = argv[2];
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        std::fprintf(stderr, "encipher: %s is not a directory\n", source.string().c_str());
        return 1;
    }
    fs::create_directories(dest, ec);

    // Sorted, so the progress reads the same on every machine.
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        fs::path relative = fs::relative(entry.path(), source);
        // These relative paths are also what removeStale compares with, so both sides must be
        // taken relative to their own root. A hidden file is not in the set, and a copy of it in
        // DEST therefore counts as stale.
        if (entry.is_regular_file() && !hidden(relative)) files.insert(relative);
    }
    std::map<fs::path, Folder> folders;
    for (const fs::path& relative : files) {
        if (!packFile(source / relative, dest / relative)) {
            std::fprintf(stderr, "encipher: cannot pack %s\n", relative.string().c_str());
            return 1;
        }
        // Only the direct parent is credited: `a/b/x` counts for `a/b` and not for `a`. A file at
        // the root has an empty parent, printed as ".".
        Folder& folder = folders[relative.parent_path()];
        ++folder.files;
        folder.bytes += fs::file_size(source / relative);
    }
    for (const auto& [dir, folder] : folders)
        std::printf("encipher: %-28s %4zu files %10ju bytes\n",
                    (dir.empty() ? "." : dir.string() + "/").c_str(), folder.files, folder.bytes);
    // Runs only once every file is packed; a failure above returns with the old files still in
    // DEST.
    removeStale(dest, files);
    std::ofstream(dest / kStamp) << files.size() << " files\n";
    return 0;
}
