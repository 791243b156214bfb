// What each build of the library lets a host find by name: the shipped one only the VM's load hook and
// the renderer's entries, the test build those and the scene inspection and clock as well; neither the
// engine's nor the game's own functions and data.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

struct Export {
    const char* symbol;
    bool shipped;
    bool testBuild;
};

const Export kExports[] = {
    {"JNI_OnLoad", true, true},
    {"Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeInit", true, true},
    {"Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeRender", true, true},
    {"lexiview_test_describeScene", false, true},
    {"lexiview_test_holdClock", false, true},
    {"lexiview_test_runFrames", false, true},
    {"_ZN5stage8Director6sharedEv", false, false},    // stage::Director::shared()
    {"_ZN11GameManager10reuseHintsEv", false, false}, // GameManager::reuseHints()
    {"_ZN11GameManager11moneyVendraE", false, false}, // GameManager::moneyVendra
};

void expectExports(const char* path, bool Export::*column) {
    // Kept loaded, as every host keeps the game: an unloaded library's heap would read as leaked.
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const Export& e : kExports)
        EXPECT_EQ(dlsym(library, e.symbol) != nullptr, e.*column) << path << ": " << e.symbol;
    dlclose(library);
}

TEST(Exports, TheShippedLibraryOffersTheHostsEntriesOnly) {
    expectExports(LEXIVIEW_SHIPPED_LIBRARY, &Export::shipped);
}

TEST(Exports, TheTestBuildAddsTheSceneInspection) {
    expectExports(LEXIVIEW_LIBRARY, &Export::testBuild);
}

} // namespace
} // namespace e2e
