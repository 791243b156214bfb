#pragma once
// The host's classes the game calls over JNI: the host activity, whose static methods carry the
// game's calls to the host, and the in-app store service.

#include <stage/store/StoreService.h>

struct HostActivity {
    static constexpr const char* kClassPath = "org/morvenix/lexiview_int/Lexiview";
};

struct HostStore {
    static stage::HostStoreClasses classes() {
        return {.bridge = "org/morvenix/store/StoreBridge",
                .itemNotFound = "org/morvenix/store/ItemNotFoundException"};
    }
};
