// The in-app store service of the page: the same items and events as the desktop host's. A purchase
// asks in a small panel and, confirmed, adds the pack's coins; no money changes hands, and the panel
// says so. The bought coins are kept in the browser's storage (a real web store would have a payment
// server confirm each purchase before crediting it).
"use strict";
var Module = window.Module || {};
window.Module = Module;

Module.lexiviewStore = (() => {
    const currency = { id: "currency_money", name: "Coins", description: "Spend them on hints and pictures" };
    const packs = [
        { id: "money_1000", name: "1000 coins", description: "A handful of hints", price: 0.99, coins: 1000 },
        { id: "money_3600", name: "3600 coins", description: "A pocket full of hints", price: 2.99, coins: 3600 },
        { id: "money_6500", name: "6500 coins", description: "A purse of coins", price: 4.99, coins: 6500 },
        { id: "money_15000", name: "15000 coins", description: "A chest of coins", price: 9.99, coins: 15000 },
        { id: "money_40000", name: "40000 coins", description: "The royal treasury", price: 19.99, coins: 40000 },
    ].map((pack) => ({ ...pack, productId: "org.morvenix.lexiview." + pack.id }));
    const balanceKey = "lexiview.store.balance";

    // The engine's numbering of the events (StoreEventKind).
    const events = { billingSupported: 0, openingStore: 2, currencyBalanceChanged: 4, itemPurchased: 10,
                     marketPurchaseStarted: 11, marketPurchased: 12, marketPurchaseCancelled: 13 };

    function report(kind, itemId = "", balance = 0, added = 0) {
        const address = Module.allocateUTF8(itemId);
        try {
            Module._stage_store_event(kind, address, balance, added);
        } finally {
            Module._free(address);
        }
    }

    function readBalance() {
        try {
            const kept = Number.parseInt(localStorage.getItem(balanceKey) || "0", 10);
            return Number.isSafeInteger(kept) && kept >= 0 ? kept : 0;
        } catch (error) {
            return 0; // storage refused (a private window): nothing was kept
        }
    }

    function keepBalance(balance) {
        try {
            localStorage.setItem(balanceKey, String(balance));
        } catch (error) {
            console.warn("store: the coins could not be kept:", error);
        }
    }

    const item = (id) => (id === currency.id ? currency : packs.find((pack) => pack.id === id));

    // Asks in the page's panel; `answer` gets true for a confirmed purchase.
    function confirmPurchase(pack, answer) {
        const panel = document.getElementById("panel");
        panel.replaceChildren();
        const question = document.createElement("p");
        question.textContent = `Buy ${pack.name} for $${pack.price.toFixed(2)}?`;
        const note = document.createElement("small");
        note.textContent = "A test store: no money changes hands.";
        const buy = document.createElement("button");
        buy.textContent = "Buy";
        buy.id = "store-buy";
        const cancel = document.createElement("button");
        cancel.textContent = "Cancel";
        cancel.id = "store-cancel";
        const close = (confirmed) => () => {
            panel.hidden = true;
            panel.replaceChildren();
            answer(confirmed);
        };
        buy.addEventListener("click", close(true));
        cancel.addEventListener("click", close(false));
        panel.append(question, buy, cancel, note);
        panel.hidden = false;
    }

    function buy(productId) {
        const pack = packs.find((candidate) => candidate.productId === productId);
        if (!pack) return false;
        report(events.marketPurchaseStarted, pack.id);
        confirmPurchase(pack, (confirmed) => {
            if (!confirmed) return report(events.marketPurchaseCancelled, pack.id);
            const balance = readBalance() + pack.coins;
            keepBalance(balance);
            report(events.marketPurchased, pack.id);
            report(events.currencyBalanceChanged, currency.id, balance, pack.coins);
            report(events.itemPurchased, pack.id);
        });
        return true;
    }

    return {
        open() {
            report(events.billingSupported);
            report(events.openingStore);
        },
        knows: (id) => item(id) !== undefined,
        // Packs are used up the moment they are bought.
        balance: (id) => (id === currency.id ? readBalance() : 0),
        name: (id) => item(id).name,
        description: (id) => item(id).description,
        price: (id) => (id === currency.id ? 0 : item(id).price),
        productId: (id) => packs.find((pack) => pack.id === id)?.productId,
        buy,
    };
})();
