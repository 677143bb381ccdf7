/*
 * Forwards host requests to static Java methods by name. The JNI signature must match the braced
 * arguments in order and type: (IILjava/lang/String;)V takes two ints, then a string, and returns
 * nothing.
 */
#include "game/services/DTUtils.h"

#include "engine/platform/HostBridge.h"

void DTUtils::showAdInterstitial(const std::string& placement) {
    engine::hostBridge().callStaticVoid("showAdInterstitial", "(Ljava/lang/String;)V", {placement});
}

void DTUtils::showAdSplash() {
    engine::hostBridge().callStaticVoid("showAdSplash", "()V", {});
}

void DTUtils::exitGame() {
    engine::hostBridge().callStaticVoid("askExit", "()V", {});
}

void DTUtils::hostEvent(int code, int number, const std::string& text) {
    engine::hostBridge().callStaticVoid("das_call", "(IILjava/lang/String;)V", {code, number, text});
}
