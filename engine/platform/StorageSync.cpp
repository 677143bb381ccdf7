/*
 * Holds one process-wide hook and runs it on each sync request, doing nothing while none is set.
 */
#include "engine/platform/StorageSync.h"

#include <utility>

namespace engine {

namespace {
std::function<void()>& hook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void setStorageSyncHook(std::function<void()> h) {
    hook() = std::move(h);
}

void requestStorageSync() {
    if (hook()) hook()();
}

}  // namespace engine
