package jnitest;

// Stands in for the app's activity in the JNI tests: records every call the
// game makes, and plays the host's side of the back key and the exit.
public class StandInActivity {
    private static final StringBuilder calls = new StringBuilder();

    private static void record(String call) {
        calls.append(call).append('\n');
    }

    public static void showAdSplash() {
        record("showAdSplash()");
    }

    public static void showAdInterstitial(String placement) {
        record("showAdInterstitial(" + placement + ")");
    }

    // The host's own confirmation dialog, answered "yes" at once.
    public static void askExit() {
        record("askExit()");
        nOnExit();
    }

    public static void das_call(int code, int number, String text) {
        record("das_call(" + code + ", " + number + ", " + text + ")");
    }

    public static void failing() {
        throw new IllegalStateException("the host failed");
    }

    // An overload the game never asks for: lookup goes by signature too.
    public static void showAdSplash(int unused) {
        record("showAdSplash(int)");
    }

    public static String takeCalls() {
        String out = calls.toString();
        calls.setLength(0);
        return out;
    }

    public static void pressBack() {
        keyback();
    }

    public static native void keyback();

    public static native void nOnExit();
}
