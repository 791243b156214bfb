// The picture downloader fetching eight levels (32 pictures, none on the device) from a content server
// 50 ms away, against eight plain round trips to the same server, one after another. The downloader
// sends a level's four requests side by side and starts the next level when all four are in, so eight
// levels cannot take less than eight round trips; the ratio is what the downloader adds on top of the
// network's own time: the HTTP client, decoding and writing the pictures, and the frames between. The
// frames are paced as the host paces them, 60 a second, and each level's completion is seen at a frame,
// so the baseline is eight round trips plus eight frames.
//
// The downloader opens the way the game screen opens it: the screen is pushed over the menu at the
// first level without shipped pictures and finds them missing. Frames then run at the host's pace, each
// drawn at 480 × 800 by the renderer the host installs, until the downloader closes; every iteration
// starts with an empty data folder. The server answers with the game's own pictures from content/.

#include "GameSettingsNaming.h"
#include "support/SlowPictureServer.h"

#include "TestPaths.h"

#include "GameLayer.h"
#include "GameManager.h"
#include "LoadLayer.h"
#include "PictureDownload.h"
#include "PictureLocation.h"

#include "stage/io/FileUtils.h"
#include "stage/net/HttpClient.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/testing/RecordingSoundBackend.h"
#include "stage/testing/TestHost.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The game's settings names, before anything reads the settings.
[[maybe_unused]] const bool kSettingsNamed = (nameGameSettings(), true);

constexpr const char* kLanguage = "en";
constexpr int kLevels = LoadLayer::kMostLevelsAhead + 1; // the current level and those fetched ahead
constexpr std::chrono::milliseconds kLatency{50};
constexpr std::chrono::nanoseconds kFramePace{1'000'000'000 / 60};
constexpr stage::TestHostOptions kPhoneHost{
    .frameSize = {480, 800}, .policy = stage::ResolutionPolicy::NoBorder, .contentScaleFactor = 2};
const std::string kContentFolder = testing_support::sourcePath("content");

int firstDownloadedLevel() {
    return lastShippedPictureLevel(kLanguage) + 1;
}

std::string fileBytes(const std::string& path) {
    const std::optional<std::string> bytes = stage::FileUtils::shared().readWholeFile(path);
    if (!bytes) std::abort(); // the content tree is part of the checkout
    return *bytes;
}

/// The shipped English word list in the word table, as a first start without a downloaded one reads it.
void loadShippedWords() {
    stage::FileUtils::shared().setResourceRoot(testing_support::resourcesPath());
    std::strcpy(GameManager::sharedGameManager()->language, kLanguage);
    const testing_support::ScratchFolder noDownloads;
    stage::FileUtils::shared().setWritablePath(noDownloads.path());
    GameManager::sharedGameManager()->loadWordsData();
}

/// Every picture the downloader will ask for, by the path it asks for, with its bytes from content/.
std::map<std::string, std::string> picturesOfTheLevels() {
    const GameManager& game = *GameManager::sharedGameManager();
    std::map<std::string, std::string> pictures;
    for (int level = firstDownloadedLevel(); level < firstDownloadedLevel() + kLevels; ++level) {
        for (const auto& name : game.getWordForLevel(level).images) {
            const std::string fileName = pictureFileName(kLanguage, name);
            pictures[pictureAddress("", kLanguage, fileName)] =
                fileBytes(kContentFolder + pictureFolderPath(kLanguage) + fileName);
        }
    }
    return pictures;
}

/// Whether the word table reaches past the eighth level, so that the downloader goes all the way.
bool enoughLevels() {
    return GameManager::wordsLoaded > firstDownloadedLevel() + kLevels - 1;
}

/// Plays frames at the host's pace until the downloader has closed; false when it failed instead.
bool runFramesUntilClosed(stage::TestHost& host) {
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
    for (;;) {
        host.advanceFrame();
        if (GameManager::loaded == LoadLayer::kFailed) return false;
        if (!LoadLayer::openDownloader()) return true;
        next += kFramePace;
        std::this_thread::sleep_until(next);
    }
}

// ---- the game's downloader -----------------------------------------------------------------------

void BM_DownloadEightLevels(benchmark::State& state) {
    stage::RecordingSoundBackend::install();
    loadShippedWords();
    if (!enoughLevels()) return state.SkipWithError("the shipped word list is too short");
    const SlowPictureServer server(picturesOfTheLevels(), kLatency);
    LoadLayer::setContentUrl(server.baseUrl());
    GameLayer* screen = GameLayer::buildShared();
    if (!screen) return state.SkipWithError("the game screen's layout gave no game screen");

    std::optional<stage::TestHost> host;
    std::optional<testing_support::ScratchFolder> data;
    for (auto _ : state) {
        state.PauseTiming();
        host.emplace(kPhoneHost); // a director without the last iteration's scenes
        stage::Director::shared().setFrameRenderer(std::make_unique<stage::SoftwareRenderer>());
        screen->removeFromParent(); // nor the screen in one of them
        data.emplace();
        stage::FileUtils::shared().setWritablePath(data->path());
        GameManager::level = firstDownloadedLevel();
        stage::Director::shared().runWithScene(stage::Scene::create()); // the menu
        host->advanceFrame();
        stage::Scene* play = stage::Scene::create();
        play->addChild(screen);
        const int servedBefore = server.picturesServed();
        state.ResumeTiming();

        stage::Director::shared().pushScene(play);
        const bool closed = runFramesUntilClosed(*host);

        if (!closed || server.picturesServed() - servedBefore != 4 * kLevels) {
            state.SkipWithError("the downloader did not fetch every picture");
            break;
        }
    }
    host.reset();
    stage::HttpClient::shared().shutdown();
    screen->removeFromParent();
}

// ---- eight round trips and eight frames, one after another ----------------------------------------

std::size_t discardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

bool fetch(const std::string& url) {
    CURL* handle = curl_easy_init();
    if (!handle) return false;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discardBody);
    long status = 0;
    const bool done = curl_easy_perform(handle) == CURLE_OK &&
                      curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
    curl_easy_cleanup(handle);
    return done && status == 200;
}

void BM_EightRoundTripsAndFrames(benchmark::State& state) {
    loadShippedWords();
    if (!enoughLevels()) return state.SkipWithError("the shipped word list is too short");
    const std::map<std::string, std::string> pictures = picturesOfTheLevels();
    const SlowPictureServer server(pictures, kLatency);
    // A level's four requests, were they truly parallel, take one trip: eight pictures, one at a time.
    std::vector<std::string> urls;
    for (const auto& picture : pictures)
        if (urls.size() < kLevels) urls.push_back(server.baseUrl() + picture.first);

    for (auto _ : state) {
        for (const std::string& url : urls) {
            if (!fetch(url)) return state.SkipWithError("a round trip failed");
            std::this_thread::sleep_for(kFramePace); // the frame that sees the level in
        }
    }
}

BENCHMARK(BM_DownloadEightLevels)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightRoundTripsAndFrames)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
