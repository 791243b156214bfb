package org.morvenix.desktop;

import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import org.morvenix.lexiview_int.LexiviewRenderer;

/**
 * The renderer thread of a phone, on the desktop: it owns every call into the library. Input from the
 * window is queued to it and runs between frames; frames are paced at 60 a second, and a loop that fell
 * behind goes on from where it is instead of running the frames it missed back to back. While paused
 * (window iconified) it draws nothing and only waits for queued work, such as the resume. When the
 * game ends, or the host asks it to stop, it shuts the game down and calls its `onFinished`.
 */
final class FrameLoop implements Runnable {
    private static final long FRAME_NANOS = TimeUnit.SECONDS.toNanos(1) / 60;

    private final int width;
    private final int height;
    private final FrameView view;
    private final Runnable onFinished;
    private final BlockingQueue<Runnable> queued = new LinkedBlockingQueue<>();
    private boolean paused; // loop thread only
    private volatile boolean stopping;

    FrameLoop(int width, int height, FrameView view, Runnable onFinished) {
        this.width = width;
        this.height = height;
        this.view = view;
        this.onFinished = onFinished;
    }

    /** Runs `call` on the loop thread before the next frame. Any thread. */
    void post(Runnable call) { queued.add(call); }

    void pause() {
        post(() -> {
            if (paused) return;
            paused = true;
            LexiviewRenderer.nativeOnPause();
        });
    }

    void resume() {
        post(() -> {
            if (!paused) return;
            paused = false;
            LexiviewRenderer.nativeOnResume();
        });
    }

    /** Ends the loop after the work queued so far. Any thread. */
    void stop() { post(() -> stopping = true); }

    @Override
    public void run() {
        LexiviewRenderer.nativeInit(width, height);
        long next = System.nanoTime();
        while (!stopping) {
            runQueued();
            if (stopping) break;
            if (paused) {
                waitForWork();
                next = System.nanoTime();
                continue;
            }
            drawFrame();
            if (LexiviewRenderer.nativeHasEnded()) break;
            next = nextDeadline(next, System.nanoTime());
            sleepUntil(next);
        }
        LexiviewRenderer.nativeShutdown();
        onFinished.run();
    }

    /**
     * When the frame after the one due at `deadline` is due: a frame later, but not before `now`. A loop
     * that stood still (a long frame, a process stopped from its terminal or held in a debugger) would
     * otherwise owe every frame it missed and run them at full speed, with no sleep, until caught up; a
     * phone's renderer drops them too.
     */
    static long nextDeadline(long deadline, long now) { return Math.max(deadline + FRAME_NANOS, now); }

    private void drawFrame() {
        if (LexiviewRenderer.nativeRender()) {
            view.update(pixels -> LexiviewRenderer.nativeCopyFrame(pixels, width, height));
        }
    }

    private void runQueued() {
        for (Runnable call; (call = queued.poll()) != null; ) call.run();
    }

    private void waitForWork() {
        try {
            queued.take().run();
        } catch (InterruptedException interrupted) {
            stopping = true;
        }
    }

    private void sleepUntil(long deadline) {
        long wait = deadline - System.nanoTime();
        if (wait <= 0) return;
        try {
            TimeUnit.NANOSECONDS.sleep(wait);
        } catch (InterruptedException interrupted) {
            stopping = true;
        }
    }
}
