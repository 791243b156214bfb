package org.morvenix.desktop;

import java.util.Locale;
import java.util.function.Consumer;
import org.morvenix.store.CoinPack;
import org.morvenix.store.Market;

/** The desktop's market: a confirm/cancel panel in place of the phone's payment sheet. */
final class SwingMarket implements Market {
    @Override
    public void purchase(CoinPack pack, Consumer<Boolean> outcome) {
        String text = String.format(Locale.ROOT,
                "Buy %s for $%.2f?%n%nOn a phone the app market would take the payment (product %s).%n"
                        + "This desktop market charges nothing.",
                pack.name(), pack.price(), pack.productId());
        HostPanels.confirm("Market", text, "Buy", "Cancel", outcome);
    }
}
