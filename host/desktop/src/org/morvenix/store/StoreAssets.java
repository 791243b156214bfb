package org.morvenix.store;

import java.util.List;

/** What the store sells: the coin currency and the five coin packs that add to it. */
public final class StoreAssets {
    public static final String CURRENCY_ID = "currency_money";
    public static final String CURRENCY_NAME = "Coins";
    public static final String CURRENCY_DESCRIPTION = "Spend them on hints and pictures";

    public static final List<CoinPack> PACKS = List.of(
            new CoinPack("money_1000", "1000 coins", "A handful of hints", 0.99,
                    "org.morvenix.lexiview.money_1000", 1000),
            new CoinPack("money_3600", "3600 coins", "A pocket full of hints", 2.99,
                    "org.morvenix.lexiview.money_3600", 3600),
            new CoinPack("money_6500", "6500 coins", "A purse of coins", 4.99,
                    "org.morvenix.lexiview.money_6500", 6500),
            new CoinPack("money_15000", "15000 coins", "A chest of coins", 9.99,
                    "org.morvenix.lexiview.money_15000", 15000),
            new CoinPack("money_40000", "40000 coins", "The royal treasury", 19.99,
                    "org.morvenix.lexiview.money_40000", 40000));

    private StoreAssets() {}

    public static CoinPack packByItemId(String itemId) throws ItemNotFoundException {
        for (CoinPack pack : PACKS) {
            if (pack.itemId().equals(itemId)) return pack;
        }
        throw new ItemNotFoundException(itemId);
    }

    public static CoinPack packByProductId(String productId) throws ItemNotFoundException {
        for (CoinPack pack : PACKS) {
            if (pack.productId().equals(productId)) return pack;
        }
        throw new ItemNotFoundException(productId);
    }
}
