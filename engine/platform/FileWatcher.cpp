/*
 * Chooses the file watcher at compile time: inotify where ENGINE_INOTIFY is defined, otherwise
 * null.
 */
#include "engine/platform/FileWatcher.h"

#include "engine/base/Log.h"

namespace engine {

#ifdef ENGINE_INOTIFY
// A build that defines ENGINE_INOTIFY must also link this function's definition.
std::unique_ptr<FileWatcher> createInotifyWatcher();
#endif

std::unique_ptr<FileWatcher> createFileWatcher() {
#ifdef ENGINE_INOTIFY
    return createInotifyWatcher();
#else
    log("file: this platform cannot watch files; nothing reloads");
    return nullptr;
#endif
}

}  // namespace engine
