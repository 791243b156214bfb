#pragma once
// The store backend the host provides: over JNI on the desktop and on phones, the page's store module
// in the browser.

#include "stage/store/StoreService.h"

#include <memory>

namespace stage {

std::unique_ptr<StoreBackend> makeHostStoreBackend();

} // namespace stage
