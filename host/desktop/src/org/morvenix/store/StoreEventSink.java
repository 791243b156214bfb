package org.morvenix.store;

/** Where the service's events go; called on the service's own event thread. */
public interface StoreEventSink {
    /** Fields a kind does not use are "" / 0 / false. */
    void report(StoreEventKind kind, String itemId, int balance, int amountAdded, boolean success);
}
