#include "StoreCoins.h"

#include "CoinPacks.h"
#include "GameManager.h"

#include <stage/core/Log.h>

void logItemNotFound(const stage::ItemNotFoundError& error) {
    STAGE_LOG_ERROR("VENDRA JNI", "caught item not found: %s", error.itemId().c_str());
}

void takeStoreCoins() {
    if (!stage::StoreService::isAvailable()) return; // no store to ask: the saved count stands
    try {
        const int balance = stage::StoreService::itemBalance(kCurrencyItemId);
        GameManager::sharedGameManager()->setMoney(static_cast<unsigned int>(balance));
    } catch (const stage::ItemNotFoundError& error) {
        logItemNotFound(error);
    }
}
