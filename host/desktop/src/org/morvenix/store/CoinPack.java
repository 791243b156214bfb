package org.morvenix.store;

/** One coin pack of the store: what the market sells under `productId`, and the coins it adds. */
public record CoinPack(String itemId, String name, String description, double price, String productId, int coins) {}
