#pragma once
// Host calls that screens make directly.
#include <string>

class DTUtils {
public:
    // Full-screen advertisement at a placement ("8732" level start, "8739" idle,
    // "8747" pause, "8749" win).
    static void showAdInterstitial(const std::string& placement);
    // Launch advertisement, once before the splash.
    static void showAdSplash();
    // Asks the host to confirm leaving; a confirmed exit comes back as nOnExit.
    static void exitGame();
    // The host's event channel das_call(code, number, text): TTHelper::JniCall, and the
    // player data's report of an item used, which sits below TTHelper.
    static void hostEvent(int code, int number, const std::string& text);
};
