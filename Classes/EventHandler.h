#pragma once
// The game's receiver of the in-app store's events. Of the eighteen kinds only two do anything: a
// change of the currency balance re-reads the bought coins, and a cancelled market purchase is logged.
//
// Owned by GameApplication. Threading: the store queues its events to the main thread, so every
// method here runs there.

#include <stage/store/StoreEvents.h>

class EventHandler : public stage::StoreEventHandler {
  public:
    void onCurrencyBalanceChanged(const std::string& itemId, int balance, int amountAdded) override;
    void onMarketPurchaseCancelled(const std::string& itemId) override;
};
