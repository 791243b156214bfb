#pragma once
// The store backend that reaches the host's store service over JNI, through the classes the platform
// names. The service's not-found exception becomes `ItemNotFoundError`; any other Java exception is cleared,
// logged, and the call gives an empty answer. A host without the service gives empty answers too.
// The service's events come back through the native method the backend registers on the bridge.

#include "stage/store/StoreService.h"

#include <jni.h>

namespace stage {

class JniStoreBackend final : public StoreBackend {
  public:
    /// The service's classes, for every JNI backend of the process; none until the platform names them.
    static HostStoreClasses& hostClasses();

    void initialize(const std::string& customSecret, const std::string& dataFolder) override;
    void openStore() override;
    /// The bridge class and its balance call are there. Asks quietly: a host without a store is no fault.
    bool available() override;
    int itemBalance(const std::string& itemId) override;
    std::string itemName(const std::string& itemId) override;
    std::string itemDescription(const std::string& itemId) override;
    double itemPrice(const std::string& itemId) override;
    std::string productId(const std::string& itemId) override;
    void buyMarketItem(const std::string& productId) override;

  private:
    bool nativesRegistered_ = false;
};

} // namespace stage
