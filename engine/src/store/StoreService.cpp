#include "stage/store/StoreService.h"

#include "HostStoreBackend.h"
#include "JniStoreBackend.h"
#include "stage/core/MainThreadQueue.h"
#include "stage/io/FileUtils.h"

#include <utility>

namespace stage {

namespace {

struct StoreState {
    std::unique_ptr<StoreBackend> backend;
    StoreEventHandler* handler = nullptr;
};

StoreState& state() {
    static StoreState s;
    return s;
}

StoreBackend& backend() {
    StoreState& s = state();
    if (!s.backend) s.backend = makeHostStoreBackend();
    return *s.backend;
}

} // namespace

void StoreService::setHostStoreClasses(HostStoreClasses classes) {
    JniStoreBackend::hostClasses() = std::move(classes);
}

void StoreService::setBackend(std::unique_ptr<StoreBackend> replacement) {
    state().backend = std::move(replacement);
}

void StoreService::initialize(const std::string& customSecret) {
    backend().initialize(customSecret, FileUtils::shared().writablePath());
}

void StoreService::setEventHandler(StoreEventHandler* handler) {
    state().handler = handler;
}
StoreEventHandler* StoreService::eventHandler() {
    return state().handler;
}

void StoreService::openStore() {
    backend().openStore();
}
bool StoreService::isAvailable() {
    return backend().available();
}
int StoreService::itemBalance(const std::string& itemId) {
    return backend().itemBalance(itemId);
}
std::string StoreService::itemName(const std::string& itemId) {
    return backend().itemName(itemId);
}
std::string StoreService::itemDescription(const std::string& itemId) {
    return backend().itemDescription(itemId);
}
double StoreService::itemPrice(const std::string& itemId) {
    return backend().itemPrice(itemId);
}
std::string StoreService::productId(const std::string& itemId) {
    return backend().productId(itemId);
}
void StoreService::buyMarketItem(const std::string& productId) {
    backend().buyMarketItem(productId);
}

void StoreService::report(StoreEvent event) {
    MainThreadQueue::post([event = std::move(event)] {
        if (StoreEventHandler* handler = state().handler) deliverStoreEvent(*handler, event);
    });
}

} // namespace stage
