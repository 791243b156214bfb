#include "FakeStoreBackend.h"

#include "CoinPacks.h"

namespace testing_support {

FakeStoreBackend* FakeStoreBackend::install() {
    auto fake = std::make_unique<FakeStoreBackend>();
    // The plain pointer is taken before the move empties the unique_ptr. It is usable only while
    // the service keeps this backend.
    FakeStoreBackend* handle = fake.get();
    stage::StoreService::setBackend(std::move(fake));
    return handle;
}

FakeStoreBackend::FakeStoreBackend() {
    items[kCurrencyItemId] = {"Coins", "The coin currency", 0, ""};
    const char* packs[] = {"money_1000", "money_3600", "money_6500", "money_15000", "money_40000"};
    double price = 0.99;
    for (const char* pack : packs) {
        items[pack] = {std::string(pack) + " name", std::string(pack) + " description", price,
                       std::string("product.") + pack};
        price += 1;
    }
}

void FakeStoreBackend::initialize(const std::string& customSecret, const std::string&) {
    secret = customSecret;
    calls.push_back("initialize");
}

void FakeStoreBackend::openStore() {
    calls.push_back("openStore");
}

int FakeStoreBackend::itemBalance(const std::string& itemId) {
    calls.push_back("itemBalance " + itemId);
    item(itemId);
    return itemId == kCurrencyItemId ? balance : 0;
}

std::string FakeStoreBackend::itemName(const std::string& itemId) {
    return item(itemId).name;
}
std::string FakeStoreBackend::itemDescription(const std::string& itemId) {
    return item(itemId).description;
}
double FakeStoreBackend::itemPrice(const std::string& itemId) {
    return item(itemId).price;
}

std::string FakeStoreBackend::productId(const std::string& itemId) {
    const Item& found = item(itemId);
    if (found.productId.empty()) throw stage::ItemNotFoundError(itemId);
    return found.productId;
}

void FakeStoreBackend::buyMarketItem(const std::string& productId) {
    for (const auto& [id, entry] : items) {
        // Without the check for an empty id, buying "" would match the currency, whose product id
        // is empty.
        if (entry.productId == productId && !productId.empty()) {
            calls.push_back("buyMarketItem " + productId);
            return;
        }
    }
    throw stage::ItemNotFoundError(productId);
}

const FakeStoreBackend::Item& FakeStoreBackend::item(const std::string& itemId) const {
    const auto found = items.find(itemId);
    if (found == items.end()) throw stage::ItemNotFoundError(itemId);
    return found->second;
}

} // namespace testing_support
