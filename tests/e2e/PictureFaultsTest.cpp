// The pictures of the levels after the shipped ones, against a content server that misbehaves: the
// downloader says "Load failed", keeps no bad file, the back key leads to the menu, and a healthy
// server then brings the level's pictures.

#include "ChildProcess.h"
#include "GameFiles.h"
#include "LibraryHost.h"
#include "Player.h"
#include "ServerFault.h"
#include "TestHttpServer.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace e2e {
namespace {

using testing_support::TestHttpServer;
using Behaviour = TestHttpServer::Behaviour;

constexpr int kFirstDownloadedLevel = 7; // English levels up to 6 ship their pictures
// withText compares whole texts, so this must equal the label to the letter.
const std::string kLoadFailed = "Loading failed. Check your connection and press Back.";

// Every picture of the levels a downloader at level 7 fetches, served as the content server has them.
void serveHealthyPictures(TestHttpServer& server) {
    for (int level = kFirstDownloadedLevel; level <= kFirstDownloadedLevel + 7; ++level) {
        for (const std::string& name : picturesOfLevel(englishWordList(), level)) {
            server.setRoute("/images_en/" + name,
                            {.body = readFile(testing_support::sourcePath("content/images_en/" + name))});
        }
    }
}

void startAtLevel7(const std::string& dataFolder) {
    // The fourth number is the level, the fifth the score and the sixth the coins: 7, 0 and 500.
    writeFile(dataFolder + "game.save", "1 0 0 7 0 500 0 0 0 0 0 1 0 0");
    // The servers here have no route for the word list, so the game must find it in its folder.
    writeFile(dataFolder + "en_wordsUTF8.txt", englishWordList());
}

bool showsLoadFailed(const SceneView& view) {
    return view.withText(kLoadFailed) != nullptr;
}

std::string firstPictureOfLevel7() {
    return readFile(
        testing_support::sourcePath("content/images_en/" + picturesOfLevel(englishWordList(), 7)[0]));
}

using Route = TestHttpServer::Route;

const ServerFault kFaults[] = {
    {"refused connection", [] { return Route{}; }, true},
    {"slow drip past the timeout",
     [] { return Route{.body = firstPictureOfLevel7(), .behaviour = Behaviour::SlowDrip}; }},
    {"stall past the timeout",
     [] { return Route{.body = firstPictureOfLevel7(), .behaviour = Behaviour::Stall}; }},
    {"404", [] { return Route{.status = 404, .body = "<html>Not Found</html>"}; }},
    {"500", [] { return Route{.status = 500, .body = firstPictureOfLevel7()}; }},
    {"truncated body",
     [] { return Route{.body = firstPictureOfLevel7(), .behaviour = Behaviour::TruncatedBody}; }},
    {"garbage body", [] { return Route{.body = "GIF89a but not really \x01\x02\x03"}; }},
    {"huge body", [] { return Route{.body = std::string(64 << 20, '\xff')}; }},
    {"an HTML page",
     [] { return Route{.body = "<html><body>Sign in</body></html>", .contentType = "text/html"}; }},
    {"empty 200", [] { return Route{.body = ""}; }},
};

class PictureFault : public testing::TestWithParam<ServerFault> {};

TEST_P(PictureFault, LoadFailedThenBackToTheMenuAndAHealthyServerBringsTheLevel) {
    testing_support::ScratchFolder data;
    startAtLevel7(data.path());
    const std::vector<std::string> pictures = picturesOfLevel(englishWordList(), 7);

    expectCleanRun([&] {
        TestHttpServer server;
        serveHealthyPictures(server);
        serveFault(server, "/images_en/" + pictures[0], GetParam());
        LibraryHost host({.dataFolder = data.path(), .contentUrl = server.baseUrl()});
        Player player(host);
        ASSERT_TRUE(player.startPlaying());
        ASSERT_TRUE(host.runUntil(showsLoadFailed, 120)) << "no \"Load failed\" from the downloader";
        host.back();
        EXPECT_TRUE(host.runUntilShowing("MainMenuLayer"));
        EXPECT_FALSE(host.scene().has("GameLayer"));
    });
    EXPECT_FALSE(std::filesystem::exists(data.path() + pictures[0])) << "a bad picture was kept";

    expectCleanRun([&] {
        TestHttpServer server;
        serveHealthyPictures(server);
        LibraryHost host({.dataFolder = data.path(), .contentUrl = server.baseUrl()});
        Player player(host);
        ASSERT_TRUE(player.startPlaying());
        EXPECT_TRUE(host.runUntil(
            [](const SceneView& view) { return view.has("GameLayer") && !view.has("LoadLayer"); }, 120));
        EXPECT_EQ(player.topBar().at(0), "7");
    });
    for (const std::string& name : pictures)
        EXPECT_TRUE(std::filesystem::exists(data.path() + name)) << name;
}

INSTANTIATE_TEST_SUITE_P(EachFault, PictureFault, testing::ValuesIn(kFaults), serverFaultName);

// Names in a word list that try to leave the data folder or the server's folder: refused, nothing
// written outside, no crash, and the downloader says so.
TEST(PictureFaults, HostilePictureNamesLeaveNothingOutsideTheDataFolder) {
    testing_support::ScratchFolder outer;
    // The data folder sits one level down, so that a step up with ".." lands in the outer folder,
    // where it can be seen.
    const std::string data = outer.path() + "data/";
    std::filesystem::create_directory(data);
    writeFile(data + "game.save", "1 0 0 7 0 500 0 0 0 0 0 1 0 0");
    std::string list;
    // Six plain rows put the odd names in row 7, the level in the save file.
    for (int level = 1; level < 7; ++level)
        list += "CAT CATFSYVRUIXOGE a.jpg b.jpg c.jpg d.jpg\n";
    // A step up, the same step percent-encoded (%2e is a dot, %2f a slash), an absolute path and a
    // bare parent folder.
    list += "CAT CATFSYVRUIXOGE ../escape.jpg %2e%2e%2fescaped.jpg /tmp/absolute.jpg ..\n";
    writeFile(data + "en_wordsUTF8.txt", list);

    expectCleanRun([&] {
        TestHttpServer server;
        // The server does answer at paths such names can lead to, so a missing file there cannot
        // be put down to a 404.
        for (const char* path :
             {"/escape.jpg", "/images_en/../escape.jpg", "/images_en/%2e%2e%2fescaped.jpg"})
            server.setRoute(path, {.body = "not a picture"});
        LibraryHost host({.dataFolder = data, .contentUrl = server.baseUrl()});
        Player player(host);
        ASSERT_TRUE(player.startPlaying());
        EXPECT_TRUE(host.runUntil(showsLoadFailed, 120));
        host.back();
        EXPECT_TRUE(host.runUntilShowing("MainMenuLayer"));
    });
    std::vector<std::string> outside;
    for (const auto& entry : std::filesystem::directory_iterator(outer.path()))
        outside.push_back(entry.path().filename().string());
    EXPECT_EQ(outside, std::vector<std::string>{"data"});
}

} // namespace
} // namespace e2e
