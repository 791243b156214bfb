#pragma once
// The coin store dialog. So far only its class-level currency update, which the store's events call.

#include <stage/Layer.h>

class StoreDialogLayer : public stage::Layer {
  public:
    /// Reads the store's balance of "currency_money" and makes it the bought coins
    /// (GameManager::setMoney). Neither saves nor redraws. Main thread.
    static void setCurrencyMoney();
};
