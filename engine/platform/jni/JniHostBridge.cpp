/*
 * Calls static Java methods of the activity class from C++ and gives that class native functions
 * that lead back into the engine. onLoad() finds the class, registers the two native functions on
 * it and then drops its local reference. A JniHostBridge holds a global reference of its own and
 * asks the VM for the current thread's JNIEnv on every call, because a JNIEnv is valid on one
 * thread only.
 */
#include "engine/platform/jni/JniHostBridge.h"

#include "engine/base/AppConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/HostNatives.h"

namespace engine {

JniHostBridge::JniHostBridge(JavaVM* vm, jclass activityClass) : _vm(vm) {
    // A local reference dies when the native call that received it returns, so a global one is
    // kept. If the thread is not attached or the class is null, _class stays null and
    // callStaticVoid() does nothing.
    if (JNIEnv* e = env(); e && activityClass) _class = static_cast<jclass>(e->NewGlobalRef(activityClass));
}

JniHostBridge::~JniHostBridge() {
    if (JNIEnv* e = env(); e && _class) e->DeleteGlobalRef(_class);
}

JNIEnv* JniHostBridge::env() const {
    JNIEnv* e = nullptr;
    // GetEnv fails on a thread that is not attached. It is not attached here; callers must check
    // for null.
    if (!_vm || _vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return e;
}

void JniHostBridge::callStaticVoid(const std::string& method, const std::string& signature,
                                   const std::vector<HostArg>& args) {
    JNIEnv* e = env();
    if (!e || !_class) return;
    jmethodID id = e->GetStaticMethodID(_class, method.c_str(), signature.c_str());
    if (!id) {
        // The host does not offer this call: nothing to do.
        e->ExceptionClear();
        return;
    }
    // Each value is stored by the type its argument holds, not by the signature, so the two must
    // agree: "(ILjava/lang/String;)V" needs an int and then a string.
    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    for (size_t i = 0; i < args.size(); ++i) {
        if (const int* n = std::get_if<int>(&args[i])) {
            values[i].i = *n;
        } else {
            jstring s = e->NewStringUTF(std::get<std::string>(args[i]).c_str());
            strings.push_back(s);
            values[i].l = s;
        }
    }
    e->CallStaticVoidMethodA(_class, id, values.data());
    if (e->ExceptionCheck()) {
        log("host: %s threw", describeHostCall(method, args).c_str());
        e->ExceptionDescribe();
        e->ExceptionClear();
    }
    // A thread that stays in native code never has its local references released for it, so
    // repeated calls would fill the table.
    for (jstring s : strings)
        e->DeleteLocalRef(s);
}

jclass findHostActivity(JNIEnv* env) {
    const std::string& name = appConfig().hostActivityClass;
    jclass activity = env->FindClass(name.c_str());
    if (!activity) {
        // FindClass leaves an exception pending on failure, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        log("host: no activity class %s", name.c_str());
    }
    return activity;
}

namespace {
void JNICALL keyback(JNIEnv*, jclass) {
    host_natives::keyBack();
}

void JNICALL nOnExit(JNIEnv*, jclass) {
    host_natives::exit();
}
}  // namespace

bool registerHostNatives(JNIEnv* env, jclass activityClass) {
    const JNINativeMethod methods[] = {
        {const_cast<char*>("keyback"), const_cast<char*>("()V"), reinterpret_cast<void*>(&keyback)},
        {const_cast<char*>("nOnExit"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nOnExit)},
    };
    // The count must match the length of the table above.
    if (env->RegisterNatives(activityClass, methods, 2) == JNI_OK) return true;
    // A class that lacks one of them throws NoSuchMethodError.
    env->ExceptionClear();
    log("host: the activity class does not declare keyback() and nOnExit()");
    return false;
}

jint onLoad(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass activity = findHostActivity(env);
    bool bound = activity && registerHostNatives(env, activity);
    // The registration belongs to the class itself and outlives this reference.
    if (activity) env->DeleteLocalRef(activity);
    // JNI_ERR makes the VM refuse to load the library.
    return bound ? JNI_VERSION_1_6 : JNI_ERR;
}

}  // namespace engine
