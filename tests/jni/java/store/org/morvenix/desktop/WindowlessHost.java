package org.morvenix.desktop;

import java.nio.file.Path;
import org.morvenix.lexiview_int.Lexiview;
import org.morvenix.store.StoreBridge;

/**
 * The desktop host as its main sets it up, without the window: its services and its store, with a
 * market that pays every purchase at once in place of the confirm panel. For tests that drive the
 * library's entry points themselves, as the host's frame loop does.
 */
public final class WindowlessHost {
    private WindowlessHost() {}

    public static void install(String dataFolder) {
        Lexiview.install(new HostServices(Path.of(dataFolder)));
        StoreBridge.useMarket((pack, outcome) -> outcome.accept(true));
    }

    /** Waits until every store event reported so far has gone to the library. */
    public static void flushStoreEvents() { StoreBridge.flushEvents(); }
}
