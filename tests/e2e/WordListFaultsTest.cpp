// The word list fetched at every start, against a content server that misbehaves in every way we know
// of: the game must reach its menu, keep the good list it has, and take a good list again once the
// server is healthy.

#include "ChildProcess.h"
#include "GameFiles.h"
#include "LibraryHost.h"
#include "ServerFault.h"
#include "TestHttpServer.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

using testing_support::TestHttpServer;
using Behaviour = TestHttpServer::Behaviour;

const std::string kWordList = "/images_en/images_en.txt";

// The first rows of the list: a good list, and not the one the healthy server gives.
std::string earlierList() {
    const std::string all = englishWordList();
    std::size_t end = 0;
    for (int row = 0; row < 20; ++row)
        end = all.find('\n', end) + 1;
    return all.substr(0, end);
}

using Route = TestHttpServer::Route;

const ServerFault kFaults[] = {
    {"refused connection", [] { return Route{}; }, true},
    {"slow drip past the timeout",
     [] { return Route{.body = englishWordList(), .behaviour = Behaviour::SlowDrip}; }},
    {"stall past the timeout",
     [] { return Route{.body = englishWordList(), .behaviour = Behaviour::Stall}; }},
    {"closed without an answer", [] { return Route{.behaviour = Behaviour::CloseWithoutAnswer}; }},
    {"404", [] { return Route{.status = 404, .body = "<html><body>Not Found</body></html>\n"}; }},
    {"500", [] { return Route{.status = 500, .body = englishWordList()}; }},
    {"truncated body",
     [] { return Route{.body = englishWordList(), .behaviour = Behaviour::TruncatedBody}; }},
    {"garbage body",
     [] { return Route{.body = std::string("\x01\xff\xfe garbage \x7f\x80\n\n\x00\x00 zz", 21)}; }},
    {"huge body", [] { return Route{.body = std::string(64 << 20, 'A')}; }},
    {"an HTML page",
     [] {
         return Route{.body = "<!DOCTYPE html>\n<html><head><title>Wi-Fi login</title></head>\n"
                              "<body><p>Please sign in to use the network</p></body></html>\n",
                      .contentType = "text/html"};
     }},
    {"empty 200", [] { return Route{.body = ""}; }},
};

// Launches the game against `server`, as a fresh process would, and waits for the menu.
void launchToMenu(const std::string& dataFolder, const TestHttpServer& server) {
    LibraryHost host({.dataFolder = dataFolder, .contentUrl = server.baseUrl()});
    EXPECT_TRUE(host.runUntilShowing("MainMenuLayer", 120)) << "the splash never gave way to the menu";
    EXPECT_FALSE(host.hasEnded());
}

class WordListFault : public testing::TestWithParam<ServerFault> {};

TEST_P(WordListFault, KeepTheGoodListAndRecoverWhenTheServerIsHealthy) {
    testing_support::ScratchFolder data;
    const std::string savedList = data.path() + "en_wordsUTF8.txt";
    writeFile(savedList, earlierList());

    expectCleanRun([&] {
        TestHttpServer server;
        serveFault(server, kWordList, GetParam());
        launchToMenu(data.path(), server);
    });
    EXPECT_EQ(readFile(savedList), earlierList()) << "the good list was replaced";

    expectCleanRun([&] {
        TestHttpServer server;
        server.setRoute(kWordList, {.body = englishWordList()});
        launchToMenu(data.path(), server);
    });
    EXPECT_EQ(readFile(savedList), englishWordList()) << "the healthy server's list was not taken";
}

INSTANTIATE_TEST_SUITE_P(EachFault, WordListFault, testing::ValuesIn(kFaults), serverFaultName);

} // namespace
} // namespace e2e
