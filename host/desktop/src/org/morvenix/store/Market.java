package org.morvenix.store;

import java.util.function.Consumer;

/** The app market that takes the player's payment. */
public interface Market {
    /**
     * Asks the player to pay for `pack` and returns at once; `outcome` later gets true when paid,
     * false when the player cancelled. It may be called on any thread.
     */
    void purchase(CoinPack pack, Consumer<Boolean> outcome);
}
