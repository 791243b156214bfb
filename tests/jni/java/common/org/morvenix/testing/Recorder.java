package org.morvenix.testing;

import java.util.ArrayList;
import java.util.List;

/** What the recording hosts received, for the native tests to read back. */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static String lastThread = "";
    private static String throwFrom = "";

    private Recorder() {}

    /** Notes one call as name("arg", "arg") and remembers the calling thread. */
    public static synchronized void record(String method, String... arguments) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; i++) {
            if (i > 0) line.append(", ");
            line.append(arguments[i] == null ? "null" : '"' + arguments[i] + '"');
        }
        calls.add(line.append(')').toString());
        lastThread = Thread.currentThread().getName();
        if (method.equals(throwFrom)) {
            throwFrom = "";
            throw new IllegalStateException("host failed in " + method);
        }
    }

    /** The calls so far, one per line, and forgets them. */
    public static synchronized String drain() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static synchronized String lastThread() { return lastThread; }

    /** Makes the next call of `method` throw after recording it. */
    public static synchronized void throwOnce(String method) { throwFrom = method; }
}
