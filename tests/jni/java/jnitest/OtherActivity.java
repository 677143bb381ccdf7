package jnitest;

// A second activity class: the natives go to whichever class the configuration names.
public class OtherActivity {
    public static void pressBack() {
        keyback();
    }

    public static native void keyback();

    public static native void nOnExit();
}
