#pragma once
// Files a platform keeps in memory until it saves them (the browser's, to its
// persistent storage) are saved when a writer says its write is complete.
#include <functional>

namespace engine {

// Installed by such a platform; null removes it.
void setStorageSyncHook(std::function<void()> hook);
// A complete write just landed: saves it where the platform needs that (nothing elsewhere).
void requestStorageSync();

}  // namespace engine
