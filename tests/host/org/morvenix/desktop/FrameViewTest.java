package org.morvenix.desktop;

import java.awt.geom.Point2D;
import java.util.Optional;

/** The frame view's mapping of window points to frame pixels, in a window wider than the frame's shape. */
public final class FrameViewTest {
    private FrameViewTest() {}

    public static void main(String[] arguments) {
        // A 480x800 frame in a 700x600 view is drawn 360x600, between bars 170 wide on either side.
        FrameView view = new FrameView(480, 800);
        view.setSize(700, 600);

        expect(view.frameAt(100, 300).isEmpty(), "a press on the left bar touches nothing");
        expect(view.frameAt(600, 300).isEmpty(), "a press on the right bar touches nothing");
        expectPoint(view.frameAt(170, 0), 0, 0, "the frame's top left corner");
        expectPoint(view.frameAt(350, 300), 240, 400, "the middle");
        expectPoint(Optional.of(view.toFrame(0, 700)), 0, 799, "a drag off the frame stays on its edge");
        System.out.println("FrameViewTest: all passed");
    }

    private static void expectPoint(Optional<Point2D.Float> at, float x, float y, String what) {
        expect(at.isPresent() && Math.abs(at.get().x - x) < 0.01f && Math.abs(at.get().y - y) < 0.01f,
                what + ": expected (" + x + ", " + y + "), got " + at);
    }

    private static void expect(boolean holds, String what) {
        if (!holds) throw new AssertionError(what);
    }
}
