package org.morvenix.store;

import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.morvenix.desktop.Log;

/**
 * The in-app store: the coin balance, lookups in the assets, and market purchases.
 *
 * <p>Lookups answer at once on the caller's thread. Purchases go to the market and their outcome is
 * reported as events from the store's own event thread, in order. Without a secret the balance cannot
 * be guarded, so it is kept for this run only.
 *
 * <p>Threading: any thread; the balance is guarded by this object's lock.
 */
public final class StoreService implements AutoCloseable {
    private static final String TAG = "STORE";

    private final BalanceFile file; // null without a secret
    private final Market market;
    private final StoreEventSink sink;
    private final ExecutorService events = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "store-events");
        thread.setDaemon(true);
        return thread;
    });
    private int balance;
    private boolean balanceUnsaved; // the last write failed: the coins are the player's, so try again

    public StoreService(String secret, Path dataFolder, Market market, StoreEventSink sink) {
        this.market = market;
        this.sink = sink;
        if (secret == null || secret.isEmpty()) {
            Log.error(TAG, "no store secret is set; bought coins are kept for this run only");
            file = null;
        } else {
            file = new BalanceFile(dataFolder, secret.getBytes(StandardCharsets.UTF_8));
            balance = file.load().orElse(0);
        }
    }

    public void open() {
        report(StoreEventKind.BILLING_SUPPORTED, "", 0, 0);
        report(StoreEventKind.OPENING_STORE, "", 0, 0);
    }

    public synchronized int balance(String itemId) throws ItemNotFoundException {
        if (itemId.equals(StoreAssets.CURRENCY_ID)) return balance;
        StoreAssets.packByItemId(itemId);
        return 0; // packs are used up the moment they are bought
    }

    public String name(String itemId) throws ItemNotFoundException {
        return itemId.equals(StoreAssets.CURRENCY_ID) ? StoreAssets.CURRENCY_NAME : StoreAssets.packByItemId(itemId).name();
    }

    public String description(String itemId) throws ItemNotFoundException {
        return itemId.equals(StoreAssets.CURRENCY_ID)
                ? StoreAssets.CURRENCY_DESCRIPTION
                : StoreAssets.packByItemId(itemId).description();
    }

    /** The currency itself is not sold: its price is 0. */
    public double price(String itemId) throws ItemNotFoundException {
        return itemId.equals(StoreAssets.CURRENCY_ID) ? 0.0 : StoreAssets.packByItemId(itemId).price();
    }

    /** Only packs have a market product. */
    public String productId(String itemId) throws ItemNotFoundException {
        return StoreAssets.packByItemId(itemId).productId();
    }

    /** Starts the market purchase and returns at once. */
    public void buy(String productId) throws ItemNotFoundException {
        CoinPack pack = StoreAssets.packByProductId(productId);
        report(StoreEventKind.MARKET_PURCHASE_STARTED, pack.itemId(), 0, 0);
        market.purchase(pack, paid -> events.execute(() -> finishPurchase(pack, paid)));
    }

    /** Waits until every event reported so far has been handed on. */
    public void flush() {
        try {
            events.submit(() -> {}).get();
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException impossible) {
            throw new IllegalStateException(impossible);
        }
    }

    /** Writes a balance whose last write failed once more before the store goes. */
    @Override
    public void close() {
        flush();
        synchronized (this) {
            if (balanceUnsaved) saveBalance();
        }
        events.shutdown();
    }

    private void finishPurchase(CoinPack pack, boolean paid) {
        if (!paid) {
            sink.report(StoreEventKind.MARKET_PURCHASE_CANCELLED, pack.itemId(), 0, 0, false);
            return;
        }
        int newBalance = credit(pack.coins());
        sink.report(StoreEventKind.MARKET_PURCHASED, pack.itemId(), 0, 0, false);
        sink.report(StoreEventKind.CURRENCY_BALANCE_CHANGED, StoreAssets.CURRENCY_ID, newBalance, pack.coins(), false);
        sink.report(StoreEventKind.ITEM_PURCHASED, pack.itemId(), 0, 0, false);
    }

    private synchronized int credit(int coins) {
        balance += coins;
        saveBalance();
        return balance;
    }

    private void saveBalance() {
        if (file != null) balanceUnsaved = !file.save(balance);
    }

    private void report(StoreEventKind kind, String itemId, int newBalance, int added) {
        events.execute(() -> sink.report(kind, itemId, newBalance, added, false));
    }
}
