// The store in the browser: the page's store module (host/web's "store.js") answers the lookups and
// runs the purchases; it reports their events back through `stage_store_event`, on the main thread.

#include "store/HostStoreBackend.h"

#include "stage/core/Log.h"

#include <emscripten.h>

#include <cstdlib>

namespace stage {

namespace {

constexpr const char* kTag = "stage-store";

// clang-format off
EM_JS(void, web_store_open, (), { Module.lexiviewStore.open(); });
EM_JS(int, web_store_knows, (const char* id), { return Module.lexiviewStore.knows(UTF8ToString(id)) ? 1 : 0; });
EM_JS(int, web_store_balance, (const char* id), { return Module.lexiviewStore.balance(UTF8ToString(id)); });
EM_JS(double, web_store_price, (const char* id), { return Module.lexiviewStore.price(UTF8ToString(id)); });
EM_JS(int, web_store_buy, (const char* productId), {
    return Module.lexiviewStore.buy(UTF8ToString(productId)) ? 1 : 0;
});
// A text of the item's ("name", "description", "productId"), in memory the caller frees; null for none.
EM_JS(char*, web_store_text, (const char* field, const char* id), {
    const text = Module.lexiviewStore[UTF8ToString(field)](UTF8ToString(id));
    return typeof text === "string" ? allocateUTF8(text) : 0;
});
// clang-format on

class PageStoreBackend final : public StoreBackend {
  public:
    // The page keeps the bought coins in its own storage; the secret guards a file the page has none of.
    void initialize(const std::string&, const std::string&) override {}
    void openStore() override { web_store_open(); }
    int itemBalance(const std::string& itemId) override { return web_store_balance(known(itemId)); }
    std::string itemName(const std::string& itemId) override { return text("name", itemId); }
    std::string itemDescription(const std::string& itemId) override { return text("description", itemId); }
    double itemPrice(const std::string& itemId) override { return web_store_price(known(itemId)); }
    std::string productId(const std::string& itemId) override { return text("productId", itemId); }
    void buyMarketItem(const std::string& productId) override {
        if (!web_store_buy(productId.c_str())) throw ItemNotFoundError(productId);
    }

  private:
    static const char* known(const std::string& itemId) {
        if (!web_store_knows(itemId.c_str())) throw ItemNotFoundError(itemId);
        return itemId.c_str();
    }
    static std::string text(const char* field, const std::string& itemId) {
        char* found = web_store_text(field, known(itemId));
        if (!found) throw ItemNotFoundError(itemId);
        std::string copy(found);
        std::free(found);
        return copy;
    }
};

} // namespace

std::unique_ptr<StoreBackend> makeHostStoreBackend() {
    return std::make_unique<PageStoreBackend>();
}

} // namespace stage

// Called by the page's store module for each event of a purchase.
extern "C" EMSCRIPTEN_KEEPALIVE void stage_store_event(int kind, const char* itemId, int balance,
                                                       int amountAdded) {
    if (kind < 0 || kind >= stage::kStoreEventKindCount) {
        STAGE_LOG_ERROR(stage::kTag, "the page's store reported an event of unknown kind %d; ignored", kind);
        return;
    }
    stage::StoreService::report(stage::StoreEvent{static_cast<stage::StoreEventKind>(kind),
                                                  itemId ? itemId : "", balance, amountAdded});
}
