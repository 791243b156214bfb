#include "stage/store/StoreEvents.h"

namespace stage {

void deliverStoreEvent(StoreEventHandler& handler, const StoreEvent& event) {
    const std::string& item = event.itemId;
    switch (event.kind) {
    case StoreEventKind::BillingSupported:
        return handler.onBillingSupported();
    case StoreEventKind::BillingNotSupported:
        return handler.onBillingNotSupported();
    case StoreEventKind::OpeningStore:
        return handler.onOpeningStore();
    case StoreEventKind::ClosingStore:
        return handler.onClosingStore();
    case StoreEventKind::CurrencyBalanceChanged:
        return handler.onCurrencyBalanceChanged(item, event.balance, event.amountAdded);
    case StoreEventKind::GoodBalanceChanged:
        return handler.onGoodBalanceChanged(item, event.balance, event.amountAdded);
    case StoreEventKind::GoodEquipped:
        return handler.onGoodEquipped(item);
    case StoreEventKind::GoodUnequipped:
        return handler.onGoodUnequipped(item);
    case StoreEventKind::GoodUpgrade:
        return handler.onGoodUpgrade(item);
    case StoreEventKind::ItemPurchaseStarted:
        return handler.onItemPurchaseStarted(item);
    case StoreEventKind::ItemPurchased:
        return handler.onItemPurchased(item);
    case StoreEventKind::MarketPurchaseStarted:
        return handler.onMarketPurchaseStarted(item);
    case StoreEventKind::MarketPurchased:
        return handler.onMarketPurchased(item);
    case StoreEventKind::MarketPurchaseCancelled:
        return handler.onMarketPurchaseCancelled(item);
    case StoreEventKind::MarketRefund:
        return handler.onMarketRefund(item);
    case StoreEventKind::RestoreTransactions:
        return handler.onRestoreTransactions(event.success);
    case StoreEventKind::RestoreTransactionsStarted:
        return handler.onRestoreTransactionsStarted();
    case StoreEventKind::UnexpectedStoreError:
        return handler.onUnexpectedStoreError();
    }
}

} // namespace stage
