#include "HostStoreBackend.h"

#include "JniStoreBackend.h"

namespace stage {

std::unique_ptr<StoreBackend> makeHostStoreBackend() {
    return std::make_unique<JniStoreBackend>();
}

} // namespace stage
