#pragma once
// Tells when files change on disk, for a game that reloads what it shows while it is edited
// (a level map saved in the map editor). Editors save by writing a new file and renaming it
// over the old one, so a watcher follows the file's name in its folder, not its inode.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FileWatcher {
public:
    virtual ~FileWatcher() = default;
    // Adds a file by path (its folder must exist, the file need not); false with a log line
    // when it cannot be watched.
    virtual bool watch(const std::string& file) = 0;
    // The watched files written, replaced or made since the last call, each once, as given to
    // watch(). Never waits.
    virtual std::vector<std::string> changed() = 0;
};

// The platform's watcher (inotify on Linux), or null with a log line where there is none (the
// browser).
std::unique_ptr<FileWatcher> createFileWatcher();

}  // namespace engine
