package org.morvenix.testing;

import java.nio.file.Path;
import org.morvenix.desktop.Log;
import org.morvenix.store.ItemNotFoundException;
import org.morvenix.store.StoreAssets;
import org.morvenix.store.StoreEventKind;
import org.morvenix.store.StoreService;

/**
 * A store that buys 1000-coin packs until it is killed, for the crash test of the balance file.
 *
 * <pre>
 * java ... org.morvenix.testing.BalanceWriter DATA_FOLDER SECRET
 * </pre>
 *
 * Prints "loaded N" with the balance the store read back (through its keyed check) at start, then
 * "saved N" each time a purchase's new balance is on disk. The store's own log goes to stderr.
 */
public final class BalanceWriter {
    private static final String PACK = "org.morvenix.lexiview.money_1000";

    private BalanceWriter() {}

    public static void main(String[] arguments) throws ItemNotFoundException {
        Log.setSink(System.err::println);
        StoreService store = new StoreService(arguments[1], Path.of(arguments[0]),
                (pack, outcome) -> outcome.accept(true), BalanceWriter::report);
        say("loaded " + store.balance(StoreAssets.CURRENCY_ID));
        for (;;) {
            store.buy(PACK);
            store.flush();
        }
    }

    // The store saves a new balance before it reports the change.
    private static void report(StoreEventKind kind, String itemId, int balance, int added, boolean success) {
        if (kind == StoreEventKind.CURRENCY_BALANCE_CHANGED) say("saved " + balance);
    }

    private static void say(String line) {
        System.out.println(line);
        System.out.flush();
    }
}
