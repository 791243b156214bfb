package org.morvenix.testing;

import java.util.ArrayList;
import java.util.List;
import org.morvenix.desktop.Log;
import org.morvenix.store.StoreBridge;

/** Lets the native store tests answer the market and read the store's log lines. */
public final class StoreTestSupport {
    private static final List<String> lines = new ArrayList<>();

    static {
        Log.setSink(StoreTestSupport::keep);
    }

    private StoreTestSupport() {}

    /** "pay" or "cancel": every purchase from now on is answered that way, at once. */
    public static void answerPurchases(String answer) {
        boolean pay = answer.equals("pay");
        StoreBridge.useMarket((pack, outcome) -> outcome.accept(pay));
    }

    /** The store's log lines since the last call, one per line. */
    public static String drainLog() {
        synchronized (lines) {
            String all = String.join("\n", lines);
            lines.clear();
            return all;
        }
    }

    private static void keep(String line) {
        synchronized (lines) {
            lines.add(line);
        }
        System.err.println(line);
    }
}
