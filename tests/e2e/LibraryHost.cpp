#include "LibraryHost.h"

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

// The entry points' JNI shapes; none of the ones used here reads its environment or class argument.
using InitEntry = void (*)(void*, void*, int, int);
using FrameEntry = unsigned char (*)(void*, void*);
using TouchEntry = void (*)(void*, void*, int, float, float);
using PlainEntry = void (*)(void*, void*);
using DescribeEntry = int (*)(char*, int);
using LoadEntry = int (*)(void*, void*);
using NumberEntry = void (*)(int);
using RestartEntry = void (*)();
using ShuffleEntry = void (*)(long);
using CopyEntry = int (*)(std::uint32_t*, int, int);

// In JNI names "_1" stands for an underscore, so this part of the package is lexiview_int.
constexpr const char* kRenderer = "Java_org_morvenix_lexiview_1int_LexiviewRenderer_";

template <class Entry> Entry entry(void* library, const std::string& name) {
    void* found = dlsym(library, name.c_str());
    if (!found) throw std::runtime_error("the library has no entry " + name);
    return reinterpret_cast<Entry>(found);
}

template <class Entry> Entry rendererEntry(void* library, const char* name) {
    return entry<Entry>(library, std::string(kRenderer) + name);
}

void setSettings(const LaunchOptions& options) {
    // A settings file that does not exist: only what is set here counts, not the machine's own file.
    ::setenv("LEXIVIEW_SETTINGS", (options.dataFolder + "no-settings.conf").c_str(), 1);
    ::setenv("LEXIVIEW_DATA_DIR", options.dataFolder.c_str(), 1);
    ::setenv("LEXIVIEW_CONTENT_URL", options.contentUrl.c_str(), 1);
    ::setenv("LEXIVIEW_REGION", options.region.c_str(), 1);
    ::setenv("LEXIVIEW_HTTP_CONNECT_TIMEOUT", std::to_string(options.connectTimeoutSeconds).c_str(), 1);
    ::setenv("LEXIVIEW_HTTP_TIMEOUT", std::to_string(options.transferTimeoutSeconds).c_str(), 1);
    if (options.storeSecret.empty()) {
        ::unsetenv("LEXIVIEW_STORE_SECRET");
    } else {
        ::setenv("LEXIVIEW_STORE_SECRET", options.storeSecret.c_str(), 1);
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace

struct LibraryHost::Entries {
    void* library = nullptr;
    InitEntry init = nullptr;
    FrameEntry render = nullptr;
    FrameEntry hasEnded = nullptr;
    TouchEntry touchBegin = nullptr;
    TouchEntry touchMove = nullptr;
    TouchEntry touchEnd = nullptr;
    PlainEntry keyBack = nullptr;
    PlainEntry shutdown = nullptr;
    DescribeEntry describe = nullptr;
    NumberEntry holdClock = nullptr;
    RestartEntry restartTimelines = nullptr;
    NumberEntry runFrames = nullptr;
    ShuffleEntry fixShuffle = nullptr;
    CopyEntry copyFrame = nullptr;

    explicit Entries(void* loaded) : library(loaded) {
        init = rendererEntry<InitEntry>(library, "nativeInit");
        render = rendererEntry<FrameEntry>(library, "nativeRender");
        hasEnded = rendererEntry<FrameEntry>(library, "nativeHasEnded");
        touchBegin = rendererEntry<TouchEntry>(library, "nativeTouchesBegin");
        touchMove = rendererEntry<TouchEntry>(library, "nativeTouchesMove");
        touchEnd = rendererEntry<TouchEntry>(library, "nativeTouchesEnd");
        keyBack = rendererEntry<PlainEntry>(library, "nativeKeyBack");
        shutdown = rendererEntry<PlainEntry>(library, "nativeShutdown");
        describe = entry<DescribeEntry>(library, "lexiview_test_describeScene");
        holdClock = entry<NumberEntry>(library, "lexiview_test_holdClock");
        restartTimelines = entry<RestartEntry>(library, "lexiview_test_restartTimelines");
        runFrames = entry<NumberEntry>(library, "lexiview_test_runFrames");
        fixShuffle = entry<ShuffleEntry>(library, "lexiview_test_fixShuffle");
        copyFrame = entry<CopyEntry>(library, "lexiview_test_copyFrame");
    }
};

LibraryHost::LibraryHost(const LaunchOptions& options) {
    setSettings(options);
    // The game reads its shipped files from "Resources/" below the working folder, as the host runs it.
    if (::chdir(LEXIVIEW_SOURCE_DIR) != 0) throw std::runtime_error("cannot enter the source folder");
    void* library = dlopen(LEXIVIEW_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error(std::string("cannot load the library: ") + dlerror());
    entries_ = std::make_unique<Entries>(library);
    if (options.javaVm) entry<LoadEntry>(library, "JNI_OnLoad")(options.javaVm, nullptr);
    entries_->init(nullptr, nullptr, options.width, options.height);
}

LibraryHost::~LibraryHost() {
    entries_->shutdown(nullptr, nullptr);
}

void LibraryHost::frame() {
    entries_->render(nullptr, nullptr);
}

void LibraryHost::runSeconds(double seconds) {
    // Frames run without a pause, so 1.5 s of game time is about 90 frames, however long they
    // take.
    for (double run = 0; run < seconds; run += 1.0 / 60)
        frame();
}

bool LibraryHost::runUntil(const std::function<bool(const SceneView&)>& done, double limitSeconds) {
    const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (double run = 0; run < limitSeconds && std::chrono::steady_clock::now() < wallLimit;
         run += 1.0 / 60) {
        // Tested before each frame, so a condition that already holds costs no frame; a limit of
        // 30 s allows about 1800 frames.
        if (done(scene())) return true;
        frame();
        // Room for the HTTP thread; game time only moves with frames.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The last frame may have brought it about, so look once more.
    return done(scene());
}

bool LibraryHost::runUntilShowing(const std::string& className, double limitSeconds) {
    return runUntil([&](const SceneView& view) { return !view.inTransition() && view.has(className); },
                    limitSeconds);
}

void LibraryHost::tap(float x, float y) {
    entries_->touchBegin(nullptr, nullptr, 0, x, y);
    // Without this frame the finger would go down and up within the same step of the game.
    frame();
    entries_->touchEnd(nullptr, nullptr, 0, x, y);
    frame();
}

void LibraryHost::back() {
    entries_->keyBack(nullptr, nullptr);
    frame();
}

SceneView LibraryHost::scene() const {
    std::string text(64 * 1024, '\0');
    int length = entries_->describe(text.data(), static_cast<int>(text.size()));
    // The length leaves out the closing NUL, so a text of exactly 65536 bytes was cut as well and
    // is asked for again with 65537. No frame runs in between.
    if (length >= static_cast<int>(text.size())) {
        text.assign(length + 1, '\0');
        length = entries_->describe(text.data(), static_cast<int>(text.size()));
    }
    // Drops the unused zero bytes; a failure (-1) becomes an empty text and so a view without
    // nodes.
    text.resize(length > 0 ? length : 0);
    return SceneView(text);
}

bool LibraryHost::hasEnded() const {
    return entries_->hasEnded(nullptr, nullptr) != 0;
}

void LibraryHost::holdClock(bool held) {
    entries_->holdClock(held ? 1 : 0);
}

void LibraryHost::restartTimelines() {
    entries_->restartTimelines();
}

void LibraryHost::runFrames(int count) {
    entries_->runFrames(count);
}

void LibraryHost::fixShuffle(long seconds) {
    entries_->fixShuffle(seconds);
}

void LibraryHost::copyFrame(std::vector<std::uint32_t>& pixels, int width, int height) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!entries_->copyFrame(pixels.data(), width, height)) throw std::runtime_error("no frame of that size");
}

} // namespace e2e
