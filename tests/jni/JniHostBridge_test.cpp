/*
 * Runs the JNI bridge against a real Java VM and small Java test classes, in both directions.
 * Calls from C++ go through JniHostBridge to static Java methods, which log themselves as text
 * that takeCalls() fetches. Calls from Java start with callJava() and come back through the
 * registered native methods to the director or the back-key handler. The VM and its activity class
 * are shared by all the tests, while the bridge is built anew for each. onLoad() must succeed for
 * a class before its natives can be used.
 */
#include "engine/platform/jni/JniHostBridge.h"

#include <gtest/gtest.h>

#include <string>

#include "ScopedAppConfig.h"
#include "engine/Director.h"
#include "engine/platform/HostNatives.h"

namespace {

constexpr const char* kStandIn = "jnitest/StandInActivity";

// The configuration naming another activity class.
engine::AppConfig activityNamed(const char* name) {
    // Starts from a copy of the current configuration, so the other settings stay as they are.
    engine::AppConfig config = engine::appConfig();
    config.hostActivityClass = name;
    return config;
}

// One JVM per process (the invocation API allows no second one), on the test activity.
struct Jvm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass activity = nullptr;

    // The VM is created on first use and kept until the process ends. Its env belongs to the
    // thread that created it, so the tests must run on that thread.
    static Jvm& get() {
        static Jvm jvm;
        return jvm;
    }

private:
    Jvm() {
        // The option points into this string's buffer, so the string has to live until the VM has
        // been created.
        std::string classPath = std::string("-Djava.class.path=") + BERRYTREK_JNI_TEST_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        // On failure the activity stays null, which SetUp turns into a failed assertion before
        // anything uses env.
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return;
        // As the library's JNI_OnLoad does, on the class the application names.
        testing_support::ScopedAppConfig standIn(activityNamed(kStandIn));
        if (engine::onLoad(vm) == JNI_VERSION_1_6) activity = engine::findHostActivity(env);
    }
};

class JniHostTest : public ::testing::Test {
protected:
    // The director and the Java log outlive a single test. Resetting one and emptying the other
    // stops an earlier exit request or call from showing up in the next test.
    void SetUp() override {
        ASSERT_NE(jvm.activity, nullptr) << "the test activity class did not load";
        engine::Director::getInstance()->reset();
        takeCalls();
    }

    std::string takeCalls() {
        jmethodID take = jvm.env->GetStaticMethodID(jvm.activity, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(jvm.env->CallStaticObjectMethod(jvm.activity, take));
        const char* chars = jvm.env->GetStringUTFChars(text, nullptr);
        // The text is copied before its characters are released. The local reference is dropped by
        // hand because this native thread doesn't return to Java, which would otherwise free it.
        std::string out = chars;
        jvm.env->ReleaseStringUTFChars(text, chars);
        jvm.env->DeleteLocalRef(text);
        return out;
    }

    void callJava(const char* method, jclass on = nullptr) {
        on = on ? on : jvm.activity;
        jvm.env->CallStaticVoidMethod(on, jvm.env->GetStaticMethodID(on, method, "()V"));
    }

    // Members are initialised in the order they are declared, so jvm must stay above the bridge
    // that is built from it.
    Jvm& jvm = Jvm::get();
    engine::JniHostBridge bridge{jvm.vm, jvm.activity};
};

TEST_F(JniHostTest, EachCallArrivesWithItsArguments) {
    bridge.callStaticVoid("showAdSplash", "()V", {});
    bridge.callStaticVoid("showAdInterstitial", "(Ljava/lang/String;)V", {std::string("8732")});
    bridge.callStaticVoid("das_call", "(IILjava/lang/String;)V", {2, 3, std::string("BOMB")});
    // JNI uses modified UTF-8, which equals the standard form for these characters. It differs for
    // a zero character and for those beyond U+FFFF.
    bridge.callStaticVoid("das_call", "(IILjava/lang/String;)V", {0, -1, std::string("Größe ✓")});
    EXPECT_EQ(takeCalls(),
              "showAdSplash()\n"
              "showAdInterstitial(8732)\n"
              "das_call(2, 3, BOMB)\n"
              "das_call(0, -1, Größe ✓)\n");
}

TEST_F(JniHostTest, MissingMethodsAreSkippedQuietly) {
    bridge.callStaticVoid("showRewardedVideo", "()V", {});
    // JNI finds a method by name and signature together, so this int version doesn't match the
    // string one used above.
    bridge.callStaticVoid("showAdInterstitial", "(I)V", {5});
    bridge.callStaticVoid("failing", "()V", {});
    // A pending Java exception would make most further JNI calls invalid. The ordinary call that
    // follows shows that the bridge still works.
    EXPECT_FALSE(jvm.env->ExceptionCheck());
    bridge.callStaticVoid("showAdSplash", "()V", {});
    EXPECT_EQ(takeCalls(), "showAdSplash()\n");
}

TEST_F(JniHostTest, ConfirmedExitFromJavaEndsTheDirector) {
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
    bridge.callStaticVoid("askExit", "()V", {});
    EXPECT_EQ(takeCalls(), "askExit()\n");
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(JniHostTest, BackKeyFromJavaReachesTheGamesHandler) {
    int presses = 0;
    // The handler refers to a local variable, so it must be removed before the test ends. The
    // third press comes after that and isn't counted, leaving 2.
    engine::host_natives::setKeyBackHandler([&] { ++presses; });
    callJava("pressBack");
    callJava("pressBack");
    engine::host_natives::setKeyBackHandler(nullptr);
    callJava("pressBack");
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(jvm.env->ExceptionCheck());
}

TEST_F(JniHostTest, NativesGoToTheClassTheConfigurationNames) {
    testing_support::ScopedAppConfig other(activityNamed("jnitest/OtherActivity"));
    ASSERT_EQ(engine::onLoad(jvm.vm), JNI_VERSION_1_6);
    jclass otherClass = engine::findHostActivity(jvm.env);
    ASSERT_NE(otherClass, nullptr);
    int presses = 0;
    engine::host_natives::setKeyBackHandler([&] { ++presses; });
    callJava("pressBack", otherClass);
    engine::host_natives::setKeyBackHandler(nullptr);
    jvm.env->DeleteLocalRef(otherClass);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(jvm.env->ExceptionCheck());
}

TEST_F(JniHostTest, AnActivityMissingOrWithoutTheNativesDoesNotLoad) {
    for (const char* name : {"jnitest/NoSuchActivity", "jnitest/NoNatives"}) {
        testing_support::ScopedAppConfig wrong(activityNamed(name));
        EXPECT_EQ(engine::onLoad(jvm.vm), JNI_ERR) << name;
        // A failed class lookup or native registration leaves a Java exception pending, so
        // returning JNI_ERR isn't enough: onLoad must clear it too.
        EXPECT_FALSE(jvm.env->ExceptionCheck()) << name;
    }
}

}  // namespace
