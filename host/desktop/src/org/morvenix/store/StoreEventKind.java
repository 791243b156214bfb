package org.morvenix.store;

/**
 * The eighteen kinds of store event. The library numbers them the same way (stage::StoreEventKind):
 * keep both lists in this order, the ordinal is what crosses to the native side.
 */
public enum StoreEventKind {
    BILLING_SUPPORTED,
    BILLING_NOT_SUPPORTED,
    OPENING_STORE,
    CLOSING_STORE,
    CURRENCY_BALANCE_CHANGED,
    GOOD_BALANCE_CHANGED,
    GOOD_EQUIPPED,
    GOOD_UNEQUIPPED,
    GOOD_UPGRADE,
    ITEM_PURCHASE_STARTED,
    ITEM_PURCHASED,
    MARKET_PURCHASE_STARTED,
    MARKET_PURCHASED,
    MARKET_PURCHASE_CANCELLED,
    MARKET_REFUND,
    RESTORE_TRANSACTIONS,
    RESTORE_TRANSACTIONS_STARTED,
    UNEXPECTED_STORE_ERROR,
}
