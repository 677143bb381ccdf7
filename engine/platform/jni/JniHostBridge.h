#pragma once
// The host bridge of the Android build: static methods of the host-activity
// class, looked up by name and JNI signature at each call, and the native
// methods that class declares. The activity class is
// com.berrytrek.game.HostActivity (docs/architecture.md).
#include <jni.h>

#include "engine/platform/HostBridge.h"

namespace engine {

// "com/berrytrek/game/HostActivity", as FindClass takes it.
inline constexpr const char* kHostActivityClass = "com/berrytrek/game/HostActivity";

class JniHostBridge : public HostBridge {
public:
    // Holds a global reference to the activity class; calls run on the calling thread, which must be
    // attached.
    JniHostBridge(JavaVM* vm, jclass activityClass);
    ~JniHostBridge() override;
    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;

    // A missing method is skipped quietly; an exception the method throws is logged and cleared.
    void callStaticVoid(const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args) override;

private:
    JNIEnv* env() const;
    JavaVM* _vm;
    jclass _class = nullptr;
};

// Binds the activity's native methods (keyback, nOnExit) to this library's
// exports, for hosts that load the library without name lookup. True on success.
bool registerHostNatives(JNIEnv* env, jclass activityClass);

}  // namespace engine

// The native methods under the activity class's JNI names.
extern "C" {
JNIEXPORT void JNICALL Java_com_berrytrek_game_HostActivity_keyback(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_berrytrek_game_HostActivity_nOnExit(JNIEnv* env, jclass cls);
}
