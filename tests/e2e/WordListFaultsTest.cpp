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

#include <cstdio>
#include <fstream>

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

// A sanitizer's own bookkeeping (shadow memory, a quarantine of freed blocks) comes on top.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t kMostEndlessGrowth = std::size_t{768} << 20;
#else
constexpr std::size_t kMostEndlessGrowth = std::size_t{128} << 20;
#endif

/// The most memory the process has held so far, from the kernel's own count.
std::size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    return 0;
}

TEST(WordListFaults, AnEndlessOrHugeListFailsAsARequestAndCostsNoMemoryOrProgress) {
    const std::string save = "1 0 0 5 900 40 0 0 0 0 0 1 0 0";
    const struct {
        const char* name;
        TestHttpServer::Route route;
        std::size_t mostGrowth; // of the peak memory over a launch against a silent server
    } rows[] = {
        {"an endless body",
         {.body = std::string(64 << 10, 'A'), .behaviour = Behaviour::Endless},
         kMostEndlessGrowth},
        // The server's own copy of the list lives in this process too, so only the outcome is checked.
        {"a 100 MB list of good rows",
         {.body =
              [] {
                  std::string rows;
                  while (rows.size() < (100 << 20))
                      rows += englishWordList();
                  return rows;
              }()},
         std::string::npos},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::ScratchFolder data;
        const std::string savedList = data.path() + "en_wordsUTF8.txt";
        writeFile(savedList, earlierList());
        writeFile(data.path() + "game.save", save);
        expectCleanRun([&] {
            TestHttpServer server;
            server.setRoute(kWordList, row.route);
            const std::size_t before = peakResidentBytes();
            launchToMenu(data.path(), server);
            const std::size_t growth = peakResidentBytes() - before;
            std::printf("peak memory grew %zu MiB from launch to menu\n", growth >> 20);
            EXPECT_LT(growth, row.mostGrowth);
        });
        EXPECT_EQ(readFile(savedList), earlierList()) << "the good list was replaced";
        EXPECT_EQ(readFile(data.path() + "game.save"), save);
    }
}

} // namespace
} // namespace e2e
