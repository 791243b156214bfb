#include "StoreDialogLayer.h"

#include "GameManager.h"

#include <stage/Log.h>
#include <stage/StoreService.h>

void StoreDialogLayer::setCurrencyMoney() {
    try {
        const int balance = stage::StoreService::itemBalance(stage::StoreService::kCurrencyItemId);
        GameManager::sharedGameManager()->setMoney(static_cast<unsigned int>(balance));
    } catch (const stage::ItemNotFoundError& error) {
        STAGE_LOG_ERROR("VENDRA JNI", "caught item not found: %s", error.itemId().c_str());
    }
}
