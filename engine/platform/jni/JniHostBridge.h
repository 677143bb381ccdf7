#pragma once
// The host bridge of the Android build: static methods of the host-activity class the
// application names (AppConfig::hostActivityClass), looked up by name and JNI signature at
// each call, and the native methods that class declares, bound to it with RegisterNatives:
// no exported JNI name ties the library to one class (docs/architecture.md).
#include <jni.h>

#include "engine/platform/HostBridge.h"

namespace engine {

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

// The configured activity class (a local reference), or null, with a log line and no pending
// exception, when the VM has no such class.
jclass findHostActivity(JNIEnv* env);

// Binds the activity's native methods (keyback, nOnExit) on `activityClass`. True on success.
bool registerHostNatives(JNIEnv* env, jclass activityClass);

// What the library's JNI_OnLoad does: finds the configured activity class and binds its natives.
// JNI_VERSION_1_6, or JNI_ERR when the class or one of its natives is missing.
jint onLoad(JavaVM* vm);

}  // namespace engine
