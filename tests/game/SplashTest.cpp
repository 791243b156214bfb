// Start-up: the splash fetches the word list, loads the menu and the game data, then fades to the menu.

#include "ScreenFixture.h"
#include "TestHttpServer.h"

#include "GameLayer.h"
#include "MainMenuLayer.h"
#include "SplashLayer.h"

#include <stage/io/FileUtils.h>
#include <stage/net/HttpClient.h>
#include <stage/scene/TransitionFade.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testing_support::TestHttpServer;
using G = GameManager;

// The two lists start with different words, so the first word in the game's memory tells which
// list the load has read.
constexpr const char* kOldList = "owl owlbcdfghijkm p1 p2 p3 p4\n";
constexpr const char* kNewList = "team teamxyzbcdfghj p1 p2 p3 p4\nlamp lampxyzbcdfgh p1 p2 p3 p4\n";

class Splash : public testing_support::ScreenTest {
  protected:
    // Has to name the same file as the splash itself, or the tests would prepare and check a list
    // the game never touches.
    std::string listPath(const std::string& language = "en") const {
        return stage::FileUtils::shared().writablePath() + language + "_wordsUTF8.txt";
    }
    void writeList(const std::string& text, const std::string& language = "en") const {
        // Binary mode keeps the line ends as given, for the byte-exact comparisons later. The
        // temporary stream closes at the end of the statement, so the list is complete on disk
        // before a splash starts.
        std::ofstream(listPath(language), std::ios::binary) << text;
    }
    // A missing file reads as an empty text, so the comparison fails instead of the helper.
    std::string readList(const std::string& language = "en") const {
        std::ifstream in(listPath(language), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    /// Plays up to `clock`; false when that time has passed already.
    bool advanceTo(double clock) {
        // A clock standing exactly at the wanted time counts as passed too. Callers use the result
        // to skip a check whose moment is gone.
        if (clock <= host->clock()) return false;
        host->advanceSeconds(clock - host->clock());
        return true;
    }
    static bool fading() {
        return dynamic_cast<stage::TransitionFade*>(stage::Director::shared().runningScene());
    }
};

// Two waits overlap here: the load 0.1 s after the start, and the menu 0.1 s after the request
// ends. The late row loads the old list while the new one still reaches the file. The early row
// loads the new one. With the server down, the request ends without a list, the old one stays and
// the menu comes all the same.
TEST_F(Splash, TheMenuFollowsTheRequestWhetherItAnswersLateEarlyOrNotAtAll) {
    const struct Row {
        const char* name;
        bool serverUp;
        int answerDelayMs;
        bool answersBeforeTheLoad;
        const char* wordReadAtLoad;
        const char* listAfterwards;
    } rows[] = {
        {"server up, answer after the load", true, 400, false, "OWL", kNewList},
        {"server up, answer within the first 0.1 s", true, 0, true, "TEAM", kNewList},
        {"server down", false, 0, true, "OWL", kOldList},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already called SetUp once, so each row first takes that state down and
        // then builds a new one. The list, the balance and the server have to be prepared after
        // this and before the splash starts.
        TearDown();
        SetUp();
        writeList(kOldList);
        store->balance = 3600;
        TestHttpServer server;
        server.setRoute("/images_en/images_en.txt",
                        {.body = kNewList, .delay = std::chrono::milliseconds(row.answerDelayMs)});
        if (!row.serverUp) server.stop();

        // The reference keeps the splash alive after the menu scene has replaced it, because its
        // menu layer and scene are still asked for at the end.
        stage::RefPtr<SplashLayer> splash = startSplash(server.baseUrl());
        if (row.answersBeforeTheLoad) waitForWordList();
        const double answeredEarlyAt = host->clock();
        host->advanceSeconds(0.1);
        ASSERT_NE(splash->mainMenuLayer(), nullptr) << "the menu is loaded 0.1 s after the start";
        if (!row.answersBeforeTheLoad) {
            // Makes sure this row really tests a late answer. With the request already finished,
            // the checks below would say nothing about that case.
            ASSERT_EQ(stage::HttpClient::shared().pendingCount(), 1u) << "the answer came before the load";
        }
        EXPECT_EQ(game().words[0].word, row.wordReadAtLoad);
        EXPECT_EQ(G::moneyVendra, 3600) << "the store's coins are read with the game data";
        EXPECT_NE(dynamic_cast<GameLayer*>(G::nodeGameLayer), nullptr) << "the game screen is built once";
        EXPECT_FALSE(fading()) << "the menu comes only after the load";

        waitForWordList();
        // The menu's wait counts from the end of the request, so the early rows use the time noted
        // before the load.
        const double answeredAt = row.answersBeforeTheLoad ? answeredEarlyAt : host->clock();
        EXPECT_EQ(readList(), row.listAfterwards);
        // Runs only for a late answer. In the early rows the clock already stands at least 0.1 s
        // past the answer, so the target of 0.09 s is gone and the check is skipped.
        if (advanceTo(answeredAt + 0.09)) {
            EXPECT_FALSE(fading()) << "the menu waits 0.1 s after the request";
        }
        advanceTo(answeredAt + 0.13);
        EXPECT_TRUE(fading());
        // Lets the fade finish, so that the menu's own scene is the running one. It has to be the
        // very scene the load built, not a second one.
        host->advanceSeconds(0.5);
        auto* menu = runningLayer<MainMenuLayer>();
        EXPECT_EQ(menu, splash->mainMenuLayer());
        EXPECT_EQ(stage::Director::shared().runningScene(), splash->mainMenuScene());
    }
}

TEST_F(Splash, TheSoundEffectsArePreloadedInTheirOrder) {
    TestHttpServer server;
    startSplash(server.baseUrl());
    host->advanceSeconds(0.1);
    EXPECT_EQ(sounds->preloads(),
              (std::vector<std::string>{"sounds/click.mp3", "sounds/game.mp3", "sounds/right.mp3",
                                        "sounds/wrong.mp3", "sounds/hint.mp3", "sounds/set.mp3",
                                        "sounds/erase.mp3", "sounds/empty.mp3", "sounds/win.mp3",
                                        "sounds/star1.mp3", "sounds/star2.mp3", "sounds/star3.mp3",
                                        "sounds/star4.mp3", "sounds/sticker.mp3"}));
}

// Languages may share an address, as us and en do, but each still writes a list file under its own
// name.
TEST_F(Splash, EachLanguageAsksForItsOwnAddressAndKeepsItsOwnFile) {
    const struct Row {
        const char* language;
        const char* path;
        const char* body;
    } rows[] = {
        {"ru", "/images/images_rus.txt", "кот абв p1 p2 p3 p4\n"},
        {"us", "/images_en/images_en.txt", kNewList},
        {"en", "/images_en/images_en.txt", kNewList},
        {"au", "/images_au/images_au.txt", kNewList},
        {"fr", "/images_fr/images_fr.txt", kNewList},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        TearDown();
        SetUp();
        // Has to be set before the splash starts, since both the address and the file name depend
        // on it.
        std::strcpy(game().language, row.language);
        TestHttpServer server;
        server.setRoute(row.path, {.body = row.body});
        startSplash(server.baseUrl());
        waitForWordList();
        // Comparing the whole list of paths also shows that the splash asks just once.
        EXPECT_EQ(server.requestedPaths(), std::vector<std::string>{row.path});
        EXPECT_EQ(readList(row.language), row.body);
    }
}

// Each row starts with the old list on disk, so a refused answer must leave it byte for byte as it
// was. The garbage body is given its length of 21 because it contains zero bytes, where a plain C
// string would end.
TEST_F(Splash, OnlyAWholeWordListWithStatus200ReplacesTheKeptOne) {
    const struct Row {
        const char* name;
        TestHttpServer::Route route;
        bool replaces;
    } rows[] = {
        {"a good list", {.body = kNewList}, true},
        {"an empty body", {.body = ""}, false},
        {"an error page with status 200", {.body = "<html><body>Service unavailable</body></html>\n"}, false},
        {"garbage with status 200",
         {.body = std::string("\x01\xff\xfe garbage \x7f\x80\n\n\x00\x00 zz", 21)},
         false},
        {"an error page with six words a line", {.body = "<p>Wi-Fi login page for guests</p>\n"}, false},
        {"status 404 with a list-like body", {.status = 404, .body = kNewList}, false},
        {"status 500", {.status = 500, .body = "oops\n"}, false},
        {"a body cut off mid-way",
         {.body = kNewList, .behaviour = TestHttpServer::Behaviour::TruncatedBody},
         false},
        {"a connection closed without an answer",
         {.behaviour = TestHttpServer::Behaviour::CloseWithoutAnswer},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        writeList(kOldList);
        TestHttpServer server;
        server.setRoute("/images_en/images_en.txt", row.route);
        startSplash(server.baseUrl());
        waitForWordList();
        EXPECT_EQ(readList(), row.replaces ? kNewList : kOldList);
        // The 0.1 s wait after the request, the 0.5 s fade and a small margin.
        host->advanceSeconds(0.1 + 0.5 + 0.05);
        EXPECT_NE(runningLayer<MainMenuLayer>(), nullptr) << "the menu follows whatever the answer";
    }
}

std::string goodRows(int count, const char* ending = "\n") {
    const char* words[] = {"team", "lamp", "owl", "fish", "moon", "star", "rain", "tree"};
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::string(words[i % 8]) + " " + words[i % 8] + "xyzbcdfghj p" + std::to_string(i) +
                " q r s" + ending;
    return rows;
}

std::string randomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    unsigned int state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

TEST_F(Splash, AServedListIsKeptOnlyWhenTheNextStartCanPlayAllOfItAtTheSavedLevel) {
    const std::string oldList = goodRows(3);
    const std::string save = "1 0 0 2 120 35 0 0 0 0 0 1 0 0"; // level 2
    const struct Row {
        const char* name;
        std::string body;
        bool kept;
    } rows[] = {
        {"a good list", goodRows(4), true},
        {"a last row without a line feed", goodRows(1) + "owl owlxyzbcdfgh p1 q r s", true},
        {"carriage returns before the line feeds", goodRows(3, "\r\n"), true},
        {"a NUL first", std::string(1, '\0') + goodRows(4), false},
        {"a NUL after six rows", goodRows(6) + std::string(1, '\0') + goodRows(2), false},
        {"a first line over 1023 bytes", std::string(1100, 'x') + "\n" + goodRows(4), false},
        {"random bytes around one good row", randomBytes(300 << 10) + "\n" + goodRows(1), false},
        {"a row the reader skips for its long field",
         goodRows(2) + "cat catxyz " + std::string(128, 'p') + " q r s\n", false},
        {"a junk word of digits", goodRows(2) + "12 abcdefghijklmn p1 q r s\n", false},
        {"digits that the pool holds", goodRows(2) + "12 12abcdefghijkl p1 q r s\n", false},
        {"a word whose letters the pool lacks", goodRows(2) + "zoo zabcdefghijkl p1 q r s\n", false},
        {"a picture name that climbs", goodRows(2) + "cat catxyzbdfghj ../x q r s\n", false},
        {"fewer rows than the saved level", goodRows(1), false},
        {"more rows than the table holds", goodRows(2001), false},
    };
    const std::string dataParent = stage::FileUtils::shared().writablePath() + "outer/";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        std::filesystem::create_directories(dataParent + "data");
        stage::FileUtils::shared().setWritablePath(dataParent + "data/");
        writeList(oldList);
        writeSaveFile(save);
        TestHttpServer server;
        server.setRoute("/images_en/images_en.txt", {.body = row.body});
        startSplash(server.baseUrl());
        waitForWordList();
        EXPECT_EQ(readList() == row.body, row.kept)
            << "the served list was " << (row.kept ? "refused" : "kept");
        if (!row.kept) {
            EXPECT_EQ(readList(), oldList);
        }
        EXPECT_EQ(readSaveFile(), save);
        // The next start reads the list on disk and plays on from the save.
        G::restore = false;
        game().loadWordsData();
        game().newGame();
        EXPECT_EQ(G::level, 2) << G::wordsLoaded << " rows " << game().language;
        EXPECT_EQ(G::score, 120);
        EXPECT_EQ(readSaveFile(), save);
        std::vector<std::string> outside;
        for (const auto& entry : std::filesystem::directory_iterator(dataParent))
            outside.push_back(entry.path().filename().string());
        EXPECT_EQ(outside, std::vector<std::string>{"data"}) << "nothing is written beside the data folder";
    }
}

TEST_F(Splash, ASecondLoadBuildsNoSecondGameScreen) {
    TestHttpServer server;
    stage::RefPtr<SplashLayer> splash = startSplash(server.baseUrl());
    host->advanceSeconds(0.1);
    stage::Node* first = G::nodeGameLayer;
    ASSERT_NE(first, nullptr);
    // Calls the load directly a second time. Comparing the pointers shows that the game screen
    // from the first load is kept.
    splash->loadMainMenu();
    EXPECT_EQ(G::nodeGameLayer, first);
}

} // namespace
