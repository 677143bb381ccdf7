package jnitest;

// A class that declares neither native: binding to it fails.
public class NoNatives {
}
