package org.morvenix.desktop;

import java.awt.Dimension;
import java.awt.geom.Point2D;
import java.util.Optional;

/** The frame view: window points to frame pixels around the bars, and the first size on a small screen. */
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

        expect(FrameView.fitted(480, 800, new Dimension(1024, 900)).equals(new Dimension(480, 800)),
                "a frame that fits the screen keeps its size");
        expect(FrameView.fitted(720, 1280, new Dimension(1024, 880)).equals(new Dimension(495, 880)),
                "a frame taller than the screen starts scaled to its height, with its shape");
        expect(FrameView.fitted(2000, 1000, new Dimension(1000, 900)).equals(new Dimension(1000, 500)),
                "a frame wider than the screen starts scaled to its width");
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
