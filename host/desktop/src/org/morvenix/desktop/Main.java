package org.morvenix.desktop;

import java.nio.file.Path;
import javax.swing.SwingUtilities;
import org.morvenix.lexiview_int.Lexiview;
import org.morvenix.lexiview_int.LexiviewRenderer;
import org.morvenix.store.StoreBridge;

/**
 * The desktop host: loads the game library, installs the host services and opens the window.
 *
 * <pre>
 * java -Djava.library.path=BUILD -jar lexiview-desktop.jar [--size WIDTHxHEIGHT]
 * </pre>
 *
 * The frame size defaults to 480x800, a phone's surface; the library is found on java.library.path.
 */
public final class Main {
    private Main() {}

    public static void main(String[] arguments) {
        HostOptions options;
        try {
            options = HostOptions.parse(arguments);
        } catch (IllegalArgumentException wrong) {
            System.err.println(wrong.getMessage());
            System.err.println(HostOptions.USAGE);
            System.exit(2);
            return;
        }
        System.loadLibrary("lexiview");
        Path dataFolder = Path.of(LexiviewRenderer.nativeDataFolder());
        Lexiview.install(new HostServices(dataFolder));
        StoreBridge.useMarket(new SwingMarket());
        SwingUtilities.invokeLater(() -> new GameWindow(options.width(), options.height()).start());
    }
}
