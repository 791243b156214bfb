package org.morvenix.store;

/** The store's assets lack the item (or market product) asked for. */
public final class ItemNotFoundException extends Exception {
    private static final long serialVersionUID = 1L;

    public ItemNotFoundException(String id) { super("store item not found: " + id); }
}
