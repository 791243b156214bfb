package org.morvenix.desktop;

import java.util.function.Consumer;

/** The host's log: one line per message on stderr, "E/TAG: message", like the library's own. */
public final class Log {
    private static volatile Consumer<String> sink = System.err::println;

    private Log() {}

    public static void error(String tag, String message) { sink.accept("E/" + tag + ": " + message); }

    public static void info(String tag, String message) { sink.accept("I/" + tag + ": " + message); }

    /** Sends the lines elsewhere (tests); null restores stderr. */
    public static void setSink(Consumer<String> replacement) {
        sink = replacement == null ? System.err::println : replacement;
    }
}
