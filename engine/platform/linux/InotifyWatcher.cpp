// The Linux file watcher: one inotify descriptor, one watch per folder, and the names watched
// in each. A save in place ends with IN_CLOSE_WRITE; a save by rename ends with IN_MOVED_TO.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileWatcher.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSaves = IN_CLOSE_WRITE | IN_MOVED_TO;

class InotifyWatcher : public FileWatcher {
public:
    // Non-blocking, so changed() can read until nothing is left and then return instead of
    // waiting. After a failed start _fd is negative: watch() returns false and changed() returns
    // an empty list.
    InotifyWatcher() : _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (_fd < 0) log("file: inotify does not start: %s", std::strerror(errno));
    }
    ~InotifyWatcher() override {
        if (_fd >= 0) close(_fd);
    }

    bool watch(const std::string& file) override {
        if (_fd < 0) return false;
        std::error_code ec;
        // A bare name such as "a.txt" has no parent folder; made absolute, it has one to watch.
        fs::path path = fs::absolute(file, ec).lexically_normal();
        std::string folder = path.parent_path().string();
        // The folder is watched because a save by rename puts a new file in place of the old one,
        // which a watch on the file would lose. Adding the same folder again returns the same
        // descriptor.
        int wd = inotify_add_watch(_fd, folder.c_str(), kSaves);
        if (wd < 0) {
            log("file: cannot watch \"%s\": %s", folder.c_str(), std::strerror(errno));
            return false;
        }
        // Two spellings of one path share this key, and the later one is what changed() reports.
        _names[{wd, path.filename().string()}] = file;
        return true;
    }

    std::vector<std::string> changed() override {
        // Several saves of one file between two calls are reported once, and the result is sorted.
        std::set<std::string> seen;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; _fd >= 0 && (n = read(_fd, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0) {
                    // The name is padded with null bytes; building a string from it stops at the
                    // first.
                    auto it = _names.find({e->wd, std::string(e->name)});
                    if (it != _names.end()) seen.insert(it->second);
                }
                // len counts the padding too, so this lands on the next event: a 16-byte header
                // with len 16 advances 32 bytes.
                p += sizeof(inotify_event) + e->len;
            }
        }
        return {seen.begin(), seen.end()};
    }

private:
    int _fd;
    std::map<std::pair<int, std::string>, std::string> _names;  // (folder watch, name) -> as given
};

}  // namespace

std::unique_ptr<FileWatcher> createInotifyWatcher() {
    return std::make_unique<InotifyWatcher>();
}

}  // namespace engine
