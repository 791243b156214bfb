#include "EventHandler.h"

#include "StoreDialogLayer.h"

#include <stage/core/Log.h>

void EventHandler::onCurrencyBalanceChanged(const std::string&, int, int) {
    // The event's numbers are not trusted on their own: the store is asked for the balance again.
    StoreDialogLayer::setCurrencyMoney();
}

void EventHandler::onMarketPurchaseCancelled(const std::string&) {
    STAGE_LOG_ERROR("VENDRA JNI", "Market purchase cancelled by user!");
}
