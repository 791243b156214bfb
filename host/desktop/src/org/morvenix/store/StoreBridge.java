package org.morvenix.store;

import java.nio.file.Path;
import org.morvenix.desktop.Log;

/**
 * The store as the library sees it: static calls made over JNI, and one native method through which
 * the store's events go back (registered by the library when it initialises the store).
 *
 * <p>An unknown id throws {@link ItemNotFoundException}, which the library turns into its own error.
 */
public final class StoreBridge {
    private static final String TAG = "STORE";
    private static volatile Market market = (pack, outcome) -> {
        Log.error(TAG, "this host has no market; the purchase of " + pack.itemId() + " is cancelled");
        outcome.accept(false);
    };
    private static volatile StoreService service;

    private StoreBridge() {}

    /** The market purchases go to; the desktop host sets its confirm panel. */
    public static void useMarket(Market replacement) { market = replacement; }

    /** Starts (or restarts) the store over the balance kept in `dataFolder`. */
    public static synchronized void initialize(String secret, String dataFolder) {
        if (service != null) service.close();
        // Purchases go to whichever market is set at the time of buying.
        Market current = (pack, outcome) -> market.purchase(pack, outcome);
        service = new StoreService(secret, Path.of(dataFolder), current, StoreBridge::forward);
    }

    public static void openStore() { running().open(); }

    public static int getItemBalance(String itemId) throws ItemNotFoundException { return running().balance(itemId); }

    public static String getItemName(String itemId) throws ItemNotFoundException { return running().name(itemId); }

    public static String getItemDescription(String itemId) throws ItemNotFoundException {
        return running().description(itemId);
    }

    public static double getItemPrice(String itemId) throws ItemNotFoundException { return running().price(itemId); }

    public static String getProductId(String itemId) throws ItemNotFoundException {
        return running().productId(itemId);
    }

    public static void buyMarketItem(String productId) throws ItemNotFoundException { running().buy(productId); }

    /** Waits until every event reported so far has gone to the library. */
    public static void flushEvents() { running().flush(); }

    private static StoreService running() {
        StoreService current = service;
        if (current == null) throw new IllegalStateException("the store is used before it was initialised");
        return current;
    }

    private static void forward(StoreEventKind kind, String itemId, int balance, int amountAdded, boolean success) {
        try {
            onStoreEvent(kind.ordinal(), itemId, balance, amountAdded, success);
        } catch (UnsatisfiedLinkError notRegistered) {
            Log.error(TAG, "the library does not receive store events; " + kind + " dropped");
        }
    }

    private static native void onStoreEvent(int kind, String itemId, int balance, int amountAdded, boolean success);
}
