package org.morvenix.lexiview_int;

/**
 * The library's entry points, as a phone's renderer would call them. All of them belong to the
 * renderer thread (the host's frame loop), except {@link #nativeDataFolder}, which any thread may ask.
 */
public final class LexiviewRenderer {
    private LexiviewRenderer() {}

    /** The surface is ready (again): the first call starts the game, later ones restore graphics. */
    public static native void nativeInit(int width, int height);

    /** Runs one frame; true when the picture changed. */
    public static native boolean nativeRender();

    /** True once the game has asked to end. */
    public static native boolean nativeHasEnded();

    /**
     * Brings `argb` (width × height pixels, top row first), which holds the frame as the last copy left
     * it, up to the last frame: only the rectangles that changed since are copied. False when the frame
     * does not fit.
     */
    public static native boolean nativeCopyFrame(int[] argb, int width, int height);

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeKeyBack();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** The host is closing: the game's application object goes. */
    public static native void nativeShutdown();

    /** The player's data folder as the library's settings give it, ending in '/'. */
    public static native String nativeDataFolder();
}
