#pragma once
// What the in-app store service reports, and the receiver the game registers for it.
//
// The service may report from a thread of its own; `StoreService` queues every event to the main
// thread, so a receiver's methods always run there, at the start of a frame.

#include <string>

namespace stage {

/// The eighteen kinds of store event. The host's store service numbers them the same way
/// (org.morvenix.store.StoreEventKind): keep both lists in this order.
enum class StoreEventKind {
    BillingSupported,
    BillingNotSupported,
    OpeningStore,
    ClosingStore,
    CurrencyBalanceChanged,
    GoodBalanceChanged,
    GoodEquipped,
    GoodUnequipped,
    GoodUpgrade,
    ItemPurchaseStarted,
    ItemPurchased,
    MarketPurchaseStarted,
    MarketPurchased,
    MarketPurchaseCancelled,
    MarketRefund,
    RestoreTransactions,
    RestoreTransactionsStarted,
    UnexpectedStoreError,
};
constexpr int kStoreEventKindCount = 18;

/// One event; fields that a kind does not use stay at their defaults.
struct StoreEvent {
    StoreEventKind kind = StoreEventKind::UnexpectedStoreError;
    std::string itemId;   ///< the item the event is about, when there is one
    int balance = 0;      ///< balance changes: the new balance
    int amountAdded = 0;  ///< balance changes: what the change added (negative when taken)
    bool success = false; ///< restored transactions: whether restoring worked
};

/// The game's receiver. Every kind has its own method; the defaults do nothing.
class StoreEventHandler {
  public:
    virtual ~StoreEventHandler() = default;

    virtual void onBillingSupported() {}
    virtual void onBillingNotSupported() {}
    virtual void onOpeningStore() {}
    virtual void onClosingStore() {}
    virtual void onCurrencyBalanceChanged(const std::string& /*itemId*/, int /*balance*/,
                                          int /*amountAdded*/) {}
    virtual void onGoodBalanceChanged(const std::string& /*itemId*/, int /*balance*/, int /*amountAdded*/) {}
    virtual void onGoodEquipped(const std::string& /*itemId*/) {}
    virtual void onGoodUnequipped(const std::string& /*itemId*/) {}
    virtual void onGoodUpgrade(const std::string& /*itemId*/) {}
    virtual void onItemPurchaseStarted(const std::string& /*itemId*/) {}
    virtual void onItemPurchased(const std::string& /*itemId*/) {}
    virtual void onMarketPurchaseStarted(const std::string& /*itemId*/) {}
    virtual void onMarketPurchased(const std::string& /*itemId*/) {}
    virtual void onMarketPurchaseCancelled(const std::string& /*itemId*/) {}
    virtual void onMarketRefund(const std::string& /*itemId*/) {}
    virtual void onRestoreTransactions(bool /*success*/) {}
    virtual void onRestoreTransactionsStarted() {}
    virtual void onUnexpectedStoreError() {}
};

/// Calls the receiver's method for the event's kind.
void deliverStoreEvent(StoreEventHandler& handler, const StoreEvent& event);

} // namespace stage
