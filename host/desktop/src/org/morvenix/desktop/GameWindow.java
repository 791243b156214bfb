package org.morvenix.desktop;

import java.awt.Dimension;
import java.awt.GraphicsEnvironment;
import java.awt.Insets;
import java.awt.Rectangle;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.geom.Point2D;
import javax.swing.JFrame;
import javax.swing.WindowConstants;
import org.morvenix.lexiview_int.LexiviewRenderer;

/**
 * The game's window: the frame view, the mouse as a finger, Escape or Backspace as the back key,
 * iconifying as going to the background. Every input is queued to the frame loop.
 */
final class GameWindow {
    private static final int MOUSE_TOUCH = 0;

    private final JFrame window = new JFrame("Lexiview");
    private final FrameView view;
    private final FrameLoop loop;

    GameWindow(int width, int height) {
        view = new FrameView(width, height);
        loop = new FrameLoop(width, height, view, this::exit);
        window.setDefaultCloseOperation(WindowConstants.DO_NOTHING_ON_CLOSE);
        window.add(view);
        window.pack();
        fitOnScreen();
        window.setLocationRelativeTo(null);
        listen();
        HostPanels.setOwner(window);
    }

    /** A frame taller or wider than the screen would put the game's buttons out of reach. */
    private void fitOnScreen() {
        Rectangle screen = GraphicsEnvironment.getLocalGraphicsEnvironment().getMaximumWindowBounds();
        Insets border = window.getInsets();
        view.fitInto(new Dimension(screen.width - border.left - border.right,
                screen.height - border.top - border.bottom));
        window.pack();
    }

    /** Shows the window and starts the renderer thread. Swing thread. */
    void start() {
        window.setVisible(true);
        view.requestFocusInWindow();
        Thread renderer = new Thread(loop, "renderer");
        renderer.setDaemon(true);
        renderer.start();
    }

    /** The game is over (it ended, or the window was closed): the window goes and the host ends. */
    private void exit() {
        javax.swing.SwingUtilities.invokeLater(() -> {
            window.dispose();
            System.exit(0);
        });
    }

    private void listen() {
        // One finger: a touch starts only on the frame itself, and lasts while its button is held;
        // other buttons meanwhile do nothing.
        MouseAdapter mouse = new MouseAdapter() {
            private int touchButton = MouseEvent.NOBUTTON; // Swing thread only

            @Override
            public void mousePressed(MouseEvent event) {
                if (touchButton != MouseEvent.NOBUTTON) return;
                view.frameAt(event.getX(), event.getY()).ifPresent(at -> {
                    touchButton = event.getButton();
                    loop.post(() -> LexiviewRenderer.nativeTouchesBegin(MOUSE_TOUCH, at.x, at.y));
                });
            }

            @Override
            public void mouseDragged(MouseEvent event) {
                if (touchButton == MouseEvent.NOBUTTON) return;
                Point2D.Float at = view.toFrame(event.getX(), event.getY());
                loop.post(() -> LexiviewRenderer.nativeTouchesMove(MOUSE_TOUCH, at.x, at.y));
            }

            @Override
            public void mouseReleased(MouseEvent event) {
                if (touchButton == MouseEvent.NOBUTTON || event.getButton() != touchButton) return;
                touchButton = MouseEvent.NOBUTTON;
                Point2D.Float at = view.toFrame(event.getX(), event.getY());
                loop.post(() -> LexiviewRenderer.nativeTouchesEnd(MOUSE_TOUCH, at.x, at.y));
            }
        };
        view.addMouseListener(mouse);
        view.addMouseMotionListener(mouse);
        view.addKeyListener(new KeyAdapter() {
            @Override
            public void keyPressed(KeyEvent event) {
                int key = event.getKeyCode();
                if (key == KeyEvent.VK_ESCAPE || key == KeyEvent.VK_BACK_SPACE) loop.post(LexiviewRenderer::nativeKeyBack);
            }
        });
        window.addWindowListener(new WindowAdapter() {
            @Override
            public void windowIconified(WindowEvent event) { loop.pause(); }

            @Override
            public void windowDeiconified(WindowEvent event) { loop.resume(); }

            @Override
            public void windowClosing(WindowEvent event) { loop.stop(); }
        });
    }
}
