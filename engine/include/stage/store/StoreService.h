#pragma once
// The in-app store service, which lives in the host: coin packs bought through the app market, and the
// currency balance they add to. The game talks to it through these static calls; the service answers
// lookups at once and reports purchases later, as events (StoreEvents.h).
//
// The real service is reached over JNI, through the classes the host's platform names
// (`setHostStoreClasses`). Tests install a backend of their own with `setBackend`.
//
// Threading: every call on the main thread. `report` may be called from any thread.

#include "stage/store/StoreEvents.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace stage {

/// The store's assets lack the item id asked for. The one exception the game catches.
class ItemNotFoundError : public std::runtime_error {
  public:
    explicit ItemNotFoundError(const std::string& itemId)
        : std::runtime_error("store item not found: " + itemId), itemId_(itemId) {}
    const std::string& itemId() const { return itemId_; }

  private:
    std::string itemId_;
};

/// Where the store calls go. Lookups throw `ItemNotFoundError` for an unknown id.
class StoreBackend {
  public:
    virtual ~StoreBackend() = default;
    /// `dataFolder` is where the service keeps its balances.
    virtual void initialize(const std::string& customSecret, const std::string& dataFolder) = 0;
    /// Whether a store service is there to answer; without one every call gives an empty answer.
    virtual bool available() { return true; }
    virtual void openStore() = 0;
    virtual int itemBalance(const std::string& itemId) = 0;
    virtual std::string itemName(const std::string& itemId) = 0;
    virtual std::string itemDescription(const std::string& itemId) = 0;
    virtual double itemPrice(const std::string& itemId) = 0;
    virtual std::string productId(const std::string& itemId) = 0;
    /// Starts the purchase and returns at once; the outcome arrives as events.
    virtual void buyMarketItem(const std::string& productId) = 0;
};

/// The host's store service, as JNI names its classes ("org/example/store/StoreBridge").
struct HostStoreClasses {
    std::string bridge;       ///< its static methods are the service's calls
    std::string itemNotFound; ///< the exception it throws for an unknown item id
};

class StoreService {
  public:
    /// The classes the default backend reaches the host's service through. Until they are given, the
    /// host has no store service: every call gives an empty answer, logged once.
    static void setHostStoreClasses(HostStoreClasses classes);
    /// Replaces the backend (the default is the host's service over JNI). Null restores the default.
    static void setBackend(std::unique_ptr<StoreBackend> backend);

    /// Once, first thing at start. The secret keys the check on the stored balances; it is handed on
    /// to the service and never logged. Balances live in the engine's writable folder.
    static void initialize(const std::string& customSecret);
    /// The one receiver of events; null unregisters. Events queued before are delivered to whoever is
    /// registered when they reach the main thread.
    static void setEventHandler(StoreEventHandler* handler);
    static StoreEventHandler* eventHandler();
    static void openStore();
    /// Whether the host has a store service (or a backend was set): only then is a balance its word.
    static bool isAvailable();

    static int itemBalance(const std::string& itemId);
    static std::string itemName(const std::string& itemId);
    static std::string itemDescription(const std::string& itemId);
    static double itemPrice(const std::string& itemId);
    static std::string productId(const std::string& itemId);
    static void buyMarketItem(const std::string& productId);

    /// Hands an event from the service's thread to the main thread, where it reaches the receiver.
    static void report(StoreEvent event);
};

} // namespace stage
