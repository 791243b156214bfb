package org.morvenix.desktop;

import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.Rectangle;
import java.awt.RenderingHints;
import java.awt.geom.Point2D;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.util.Optional;
import java.util.function.Predicate;
import javax.swing.JComponent;

/**
 * Shows the library's frame buffer, scaled to the window with its aspect kept (black bars where the
 * window's shape differs), and maps window points back to frame pixels for touches.
 */
final class FrameView extends JComponent {
    private static final long serialVersionUID = 1L;

    private final BufferedImage frame;
    private final int[] framePixels; // the image's own pixels, guarded by `frame`

    FrameView(int width, int height) {
        frame = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        framePixels = ((DataBufferInt) frame.getRaster().getDataBuffer()).getData();
        setPreferredSize(new Dimension(width, height));
        setFocusable(true);
    }

    /** Asks for no more than `room`, with the frame's shape kept: a large frame starts scaled down. */
    void fitInto(Dimension room) { setPreferredSize(fitted(frame.getWidth(), frame.getHeight(), room)); }

    /** A width x height frame scaled down, never up, to fit `room`. */
    static Dimension fitted(int width, int height, Dimension room) {
        double scale = Math.min(1.0, Math.min(room.width / (double) width, room.height / (double) height));
        return new Dimension(Math.max(1, (int) (width * scale)), Math.max(1, (int) (height * scale)));
    }

    /**
     * Lets `copy` write what changed of a new frame straight into the image's own pixels (width ×
     * height ARGB, rows top first, as the last copy left them), and shows it when `copy` says it did.
     * Nothing paints the image meanwhile. Any thread.
     */
    void update(Predicate<int[]> copy) {
        boolean copied;
        synchronized (frame) {
            copied = copy.test(framePixels);
        }
        if (copied) repaint();
    }

    /** The frame pixel under a window point, or nothing over the bars around the frame. */
    Optional<Point2D.Float> frameAt(int x, int y) {
        return frameArea().contains(x, y) ? Optional.of(toFrame(x, y)) : Optional.empty();
    }

    /** The frame pixel under a window point, kept inside the frame (a drag may leave it). */
    Point2D.Float toFrame(int x, int y) {
        Rectangle area = frameArea();
        float fx = (x - area.x) * frame.getWidth() / (float) area.width;
        float fy = (y - area.y) * frame.getHeight() / (float) area.height;
        return new Point2D.Float(clamp(fx, frame.getWidth()), clamp(fy, frame.getHeight()));
    }

    @Override
    protected void paintComponent(Graphics graphics) {
        Graphics2D g = (Graphics2D) graphics;
        g.setColor(Color.BLACK);
        g.fillRect(0, 0, getWidth(), getHeight());
        g.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
        Rectangle area = frameArea();
        synchronized (frame) {
            g.drawImage(frame, area.x, area.y, area.width, area.height, null);
        }
    }

    private Rectangle frameArea() {
        double scale = Math.min(getWidth() / (double) frame.getWidth(), getHeight() / (double) frame.getHeight());
        int w = Math.max(1, (int) Math.round(frame.getWidth() * scale));
        int h = Math.max(1, (int) Math.round(frame.getHeight() * scale));
        return new Rectangle((getWidth() - w) / 2, (getHeight() - h) / 2, w, h);
    }

    private static float clamp(float value, int size) { return Math.max(0f, Math.min(value, size - 1f)); }
}
