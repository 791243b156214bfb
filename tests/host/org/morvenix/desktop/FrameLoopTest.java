package org.morvenix.desktop;

import java.util.concurrent.TimeUnit;

/** The frame loop's pace: a frame every sixtieth of a second, and no burst of missed frames after a stall. */
public final class FrameLoopTest {
    private FrameLoopTest() {}

    public static void main(String[] arguments) {
        long frame = TimeUnit.SECONDS.toNanos(1) / 60;
        long start = TimeUnit.SECONDS.toNanos(100);

        expect(FrameLoop.nextDeadline(start, start + frame / 2) == start + frame,
                "a frame done early waits for the next sixtieth of a second");
        expect(FrameLoop.nextDeadline(start, start + frame) == start + frame, "a frame done just in time");
        long anHourLater = start + TimeUnit.HOURS.toNanos(1);
        expect(FrameLoop.nextDeadline(start, anHourLater) == anHourLater,
                "a loop that stood still for an hour goes on from now, without the 216,000 frames it missed");
        System.out.println("FrameLoopTest: all passed");
    }

    private static void expect(boolean holds, String what) {
        if (!holds) throw new AssertionError(what);
    }
}
