#pragma once
// An in-memory store for tests of the game's store use: the currency and the five coin packs with
// made-up assets, a balance the test sets, and a record of every call. Unknown ids throw
// stage::ItemNotFoundError, as the real service does.
//
//   auto* store = FakeStoreBackend::install();   // owned by StoreService from then on
//   store->balance = 3600;
//   ... game code ...
//   EXPECT_EQ(store->calls, ...);

#include <stage/store/StoreService.h>

#include <map>
#include <string>
#include <vector>

namespace testing_support {

class FakeStoreBackend : public stage::StoreBackend {
  public:
    struct Item {
        std::string name;
        std::string description;
        double price = 0;
        std::string productId; ///< empty: not sold on the market
    };

    /// Makes a fresh fake the store's backend and gives it back.
    static FakeStoreBackend* install();

    FakeStoreBackend();

    std::map<std::string, Item> items;
    int balance = 0;                ///< of "currency_money"
    bool present = true;            ///< false: plays a host without a store service
    std::vector<std::string> calls; ///< e.g. "initialize", "openStore", "itemBalance currency_money"
    std::string secret;             ///< what initialize was given

    void initialize(const std::string& customSecret, const std::string& dataFolder) override;
    bool available() override { return present; }
    void openStore() override;
    int itemBalance(const std::string& itemId) override;
    std::string itemName(const std::string& itemId) override;
    std::string itemDescription(const std::string& itemId) override;
    double itemPrice(const std::string& itemId) override;
    std::string productId(const std::string& itemId) override;
    void buyMarketItem(const std::string& productId) override;

  private:
    const Item& item(const std::string& itemId) const;
};

} // namespace testing_support
