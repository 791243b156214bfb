// The picture downloader over the real game screen, against a content server on 127.0.0.1 that each
// test steers: answers held back and let go in a chosen order, error statuses, wrong and cut-off
// bodies, refused connections.

#include "MainThreadPump.h"
#include "ScreenFixture.h"
#include "TestHttpServer.h"

#include "ChildPath.h"
#include "GameLayer.h"
#include "LoadLayer.h"
#include "MainMenuLayer.h"
#include "PictureDownload.h"

#include <stage/io/FileUtils.h>
#include <stage/net/HttpClient.h>
#include <stage/nodes/Label.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using G = GameManager;
using Route = testing_support::TestHttpServer::Route;
using Behaviour = testing_support::TestHttpServer::Behaviour;

// The status label is compared with this whole string, so a change to the English failure text has
// to be made here too. Only tests that play in "en" use it.
const char* const kLoadFailedEnglish = "Loading failed. Check your connection and press Back.";

// Encodes the picture once and hands out the same bytes on later calls. If encoding fails, the
// body is an empty string and no exception is thrown.
std::string jpegPicture() {
    static const std::string bytes = stage::Image(8, 8).encode(stage::ImageType::Jpeg).value_or("");
    return bytes;
}

/// Level n's picture in slot s (1 to 4): "p<n>_<s>" and the extension.
std::string pictureName(int level, int slot, const std::string& extension = ".jpg") {
    // Level 7, slot 3 gives "p7_3.jpg". An empty extension gives the bare "p7_3", which one
    // language row needs.
    return "p" + std::to_string(level) + "_" + std::to_string(slot) + extension;
}

// Runs the real screens against a local server. A test sets its routes or puts pictures in place,
// calls play(), lets held answers go in the order it wants, and then waits with one of the
// runUntil helpers. Routes have to be set before play(), because the requests go out as soon as
// the downloader opens. Tests that go through a table of rows call TearDown() and SetUp()
// themselves, so that each row starts with a new server and an empty request log.
class Downloader : public testing_support::ScreenTest {
  protected:
    // The base class comes first, then the server, whose address exists only once it is built.
    // LoadLayer has to know that address before a game screen can open a downloader.
    void SetUp() override {
        ScreenTest::SetUp();
        server.emplace();
        LoadLayer::setContentUrl(server->baseUrl());
    }
    // The reverse order of SetUp(): the screens and their requests end while the server is still
    // there to be talked to.
    void TearDown() override {
        ScreenTest::TearDown(); // cancels what is still in flight
        server.reset();
    }

    /// A downloaded word list of `rows` levels whose pictures are named by `pictureName`; the game
    /// reads it on its way to the menu.
    void installWordList(int rows, const char* language = "en", const std::string& extension = ".jpg") {
        // One line per level: the word, 14 letters that begin with the word, and four picture
        // names. English level 2 reads "CAT CATXYZBDFGHJKL p2_1.jpg p2_2.jpg p2_3.jpg p2_4.jpg".
        // The number of rows matters to the tests, because the table's last level is not fetched
        // ahead.
        std::string words;
        const bool russian = std::string(language) == "ru";
        for (int n = 1; n <= rows; ++n) {
            words += russian ? "КОТ КОТАБВГДЕЖЗИЙЛ" : "CAT CATXYZBDFGHJKL";
            for (int slot = 1; slot <= 4; ++slot)
                words += " " + pictureName(n, slot, extension);
            words += "\n";
        }
        loadWords(language, words);
    }
    /// Starts the game with that word list and plays `level`.
    GameLayer* play(int level, int rows, const char* language = "en", const std::string& extension = ".jpg") {
        // The list has to be in place before playAgain() starts the game, or the start would read
        // the words without it.
        installWordList(rows, language, extension);
        return playAgain(level);
    }
    /// From the menu (or after the splash), plays `level` again.
    GameLayer* playAgain(int level) {
        // A menu that is already running is used as it is, which lets a test change the word table
        // or the routes between two games.
        MainMenuLayer* menu = runningLayer<MainMenuLayer>();
        if (!menu) menu = startToMenu(game().language);
        EXPECT_NE(menu, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // above and null is returned here.
        if (!menu) return nullptr;
        // Set after the menu is up and before Play is pressed, so nothing that happens during the
        // start can overwrite the chosen level.
        G::restore = true;
        G::level = level;
        return pressPlay(*menu);
    }

    std::string dataPath(const std::string& fileName) const {
        return stage::FileUtils::shared().writablePath() + fileName;
    }
    bool hasPicture(const std::string& fileName) const { return std::filesystem::exists(dataPath(fileName)); }
    // The format is given explicitly because tests also pass names that end in .png or .bmp. The
    // bytes are JPEG whatever the name says.
    void providePicture(const std::string& fileName) const {
        stage::Image(8, 8).saveToFile(dataPath(fileName), {.format = stage::ImageType::Jpeg});
    }
    // With Behaviour::Hold the request is taken but its answer waits for server->release(path).
    // Serving a path again replaces its earlier route, which a test uses to bring a failed picture
    // back.
    void serve(const std::string& path, Behaviour behaviour = Behaviour::Answer) {
        server->setRoute(path, {.status = 200, .body = jpegPicture(), .behaviour = behaviour});
    }
    // Both ends are included: serveLevels(10, 10) serves the four pictures of level 10. The
    // answers are not held back.
    void serveLevels(int first, int last, const char* folder = "/images_en/") {
        for (int level = first; level <= last; ++level)
            for (int slot = 1; slot <= 4; ++slot)
                serve(folder + pictureName(level, slot));
    }

    /// Plays frames until `done` holds, giving the server's answers time to arrive. The real-time
    /// limit only keeps a broken test from hanging.
    bool runUntil(const std::function<bool()>& done) {
        // The condition is checked before the first frame, so one that already holds plays no
        // frame. Running out of time returns false and fails nothing by itself, so callers wrap
        // the call in ASSERT_TRUE.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            host->advanceFrame();
            // Frames alone would spin faster than the server's thread can answer. The short sleep
            // gives it real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Call it only once the downloader is open: before that, openDownloader() is null as well and
    // the wait would end at once.
    bool runUntilClosed() {
        const bool closed = runUntil([] { return LoadLayer::openDownloader() == nullptr; });
        host->advanceFrame(); // the pop the closing asked for
        return closed;
    }
    // Asks the shared HTTP client and not a downloader, so it also works after the downloader that
    // sent the requests has closed.
    bool runUntilAnswered() {
        return runUntil([] { return stage::HttpClient::shared().pendingCount() == 0; });
    }

    static std::string statusText() {
        // The label is found by its place in the layout, child 1 of the downloader's child 6,
        // counted from zero. If that place holds something other than a label, the text is empty
        // and the comparison in the test fails.
        auto* label = dynamic_cast<stage::Label*>(childAtPath(LoadLayer::openDownloader(), {6, 1}));
        return label ? label->string() : std::string();
    }
    // Looks at direct children only, which is where the downloader sits: beside the game screen in
    // its scene.
    static std::size_t downloadersIn(stage::Node* scene) {
        return static_cast<std::size_t>(
            std::count_if(scene->children().begin(), scene->children().end(),
                          [](stage::Node* child) { return dynamic_cast<LoadLayer*>(child) != nullptr; }));
    }
    /// The game screen is back, whole, over the menu.
    void expectGameScreenShown() const {
        // ASSERT_NE leaves only this helper, not the test that called it. It keeps the lines below
        // from using a null screen.
        auto* screen = runningLayer<GameLayer>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isRunning());
        EXPECT_EQ(screen->getMissingPictureCount(), 0);
        // The menu and the game screen. A third entry would mean that the scene pushed for the
        // downloader was not popped.
        EXPECT_EQ(stage::Director::shared().sceneStackSize(), 2u);
    }

    // Optional so that SetUp() can build a fresh server for each test and each table row, and
    // TearDown() can end it at a chosen moment.
    std::optional<testing_support::TestHttpServer> server;
};

// Seven rows make level 7 the last one, so no further batch follows and the single request is the
// whole traffic.
TEST_F(Downloader, OneMissingPictureIsRequestedAndTheThreePresentCountAtOnce) {
    for (int slot : {1, 2, 4})
        providePicture(pictureName(7, slot));
    // Held, so that the state while loading can be looked at before the answer ends it.
    serve("/images_en/p7_3.jpg", Behaviour::Hold);
    play(7, 7);
    EXPECT_FALSE(G::nodeGameLayer->isRunning()) << "the game screen stays off stage under the downloader";

    LoadLayer* downloader = LoadLayer::openDownloader();
    ASSERT_NE(downloader, nullptr);
    EXPECT_EQ(downloader->parent(), G::nodeGameLayer->parent()) << "over the game screen, in its scene";
    EXPECT_EQ(G::loaded, 3);
    EXPECT_EQ(statusText(), "Loading pictures…");
    // The request travels on its own and may reach the server after play() returns, so its arrival
    // is waited for.
    ASSERT_TRUE(runUntil([&] { return server->requestCount("/images_en/p7_3.jpg") == 1; }));

    server->release("/images_en/p7_3.jpg");
    ASSERT_TRUE(runUntilClosed());
    EXPECT_EQ(server->requestedPaths(), std::vector<std::string>{"/images_en/p7_3.jpg"});
    EXPECT_TRUE(hasPicture("p7_3.jpg"));
    expectGameScreenShown();
}

TEST_F(Downloader, ShowsWhichLevelItFetchesOfHowMany) {
    const struct Row {
        const char* language;
        int level, rows;
        bool firstLevelServed; // its one missing picture answers, so the next level's batch shows
        std::string shown;
    } rows[] = {
        {"en", 20, 100, false, "Level 20: 1 of 8"},       {"en", 20, 100, true, "Level 21: 2 of 8"},
        {"en", 10, 14, false, "Level 10: 1 of 4"}, // the table's last row waits until it is played
        {"en", 13, 14, false, "Level 13: 1 of 1"},        {"ru", 40, 100, true, "Уровень 41: 2 из 8"},
        {"fr", 7, 100, false, "Niveau 7\u00a0: 1 sur 8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        TearDown();
        SetUp();
        const std::string folder =
            std::string(row.language) == "ru" ? "/images/" : std::string("/images_") + row.language + "/";
        for (int slot = 1; slot <= 3; ++slot)
            providePicture(pictureName(row.level, slot));
        serve(folder + pictureName(row.level, 4), row.firstLevelServed ? Behaviour::Answer : Behaviour::Hold);
        for (int slot = 1; slot <= 4; ++slot)
            serve(folder + pictureName(row.level + 1, slot), Behaviour::Hold);
        play(row.level, row.rows, row.language);
        const int shownLevel = row.level + (row.firstLevelServed ? 1 : 0);
        ASSERT_TRUE(runUntil([&] { return server->requestCount(folder + pictureName(shownLevel, 4)) == 1; }));
        auto* progress = dynamic_cast<stage::Label*>(childAtPath(LoadLayer::openDownloader(), {6, 2}));
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->string(), row.shown);
    }
}

// Answers come back in an order other than the slots', so a downloader that took the answer for
// slot 4 as the end of the batch would close after the third one.
TEST_F(Downloader, AnswersInTheOrder3142FinishTheBatchOnTheLast) {
    for (int slot = 1; slot <= 4; ++slot)
        serve("/images_en/" + pictureName(7, slot), Behaviour::Hold);
    play(7, 7);
    // All four must have arrived before the first is released. This also shows that the requests
    // of a batch do not wait for one another.
    ASSERT_TRUE(runUntil([&] { return server->requestedPaths().size() == 4; }));

    int answered = 0;
    for (int slot : {3, 1, 4, 2}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_NE(LoadLayer::openDownloader(), nullptr) << "still waiting for the others";
        server->release("/images_en/" + pictureName(7, slot));
        ++answered;
        // The count is followed up to 3. The fourth answer ends the batch, and the wait for the
        // closing below covers it.
        if (answered < 4) {
            ASSERT_TRUE(runUntil([&] { return G::loaded == answered; }));
            EXPECT_TRUE(hasPicture(pictureName(7, slot)));
        }
    }
    ASSERT_TRUE(runUntilClosed());
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_TRUE(hasPicture(pictureName(7, slot)));
    expectGameScreenShown();
}

// One picture per row is missing, so the request log holds one address and the address and the
// file name can be compared exactly.
TEST_F(Downloader, EachLanguageFetchesFromItsFolderAndSavesUnderTheGamesName) {
    const struct Row {
        const char* language;
        int level; // the first level above the shipped pictures
        const char* extension;
        const char* firstAddress;
        const char* firstFile;
    } rows[] = {
        {"it", 7, "", "/images_it/p7_1.jpg", "p7_1.jpg"}, // the bare name gets ".jpg" both ways
        {"us", 7, ".jpg", "/images_us/p7_1.jpg", "p7_1.jpg"},
        {"ru", 37, ".jpg", "/images/p37_1.jpg", "p37_1.jpg"},
        {"fr", 7, "é.png", "/images_fr/p7_1%C3%A9.png", "p7_1é.png"}, // encoded in the address only
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        TearDown();
        SetUp();
        const std::string address(row.firstAddress);
        // The body must have the type its file name promises, PNG for "p7_1é.png", because a body
        // of another type counts as a failed download.
        const std::string body = stage::Image(8, 8).encode(pictureTypeForName(row.firstFile)).value_or("");
        server->setRoute(address, {.status = 200, .body = body});
        // With the empty extension the other three are stored as "p7_2.jpg" and so on, the name
        // under which the game looks for a bare "p7_2".
        for (int slot = 2; slot <= 4; ++slot)
            providePicture(pictureName(row.level, slot, row.extension) + (row.extension[0] ? "" : ".jpg"));
        play(row.level, row.level, row.language, row.extension);
        ASSERT_TRUE(runUntilClosed());
        EXPECT_EQ(server->requestedPaths(), std::vector<std::string>{address});
        EXPECT_TRUE(hasPicture(row.firstFile));
        if (!row.extension[0]) {
            EXPECT_FALSE(hasPicture(pictureName(row.level, 1, ""))) << "nor under the bare name";
        }
        expectGameScreenShown();
    }
}

// Level 10 of 14 fetches levels 10 to 13, which is 4 levels and 16 requests. Level 20 of 100 stops
// at the limit, levels 20 to 27, which is 8 levels and 32 requests.
TEST_F(Downloader, FetchesTheCurrentLevelAndAtMostSevenMoreButNeverTheLastRowAhead) {
    const struct Row {
        int level;
        int rows;
        int lastFetched;
    } rows[] = {
        {10, 14, 13}, // level 14 is the table's last row: it waits until it is played
        {20, 100, 27},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level) + " of " + std::to_string(row.rows));
        TearDown();
        SetUp();
        // Levels beyond the expected last one are served too, so a downloader that went too far
        // would succeed and be caught by the request count below.
        serveLevels(row.level, row.rows);
        play(row.level, row.rows);
        ASSERT_TRUE(runUntilClosed());
        const std::vector<std::string> asked = server->requestedPaths();
        EXPECT_EQ(asked.size(), 4u * static_cast<std::size_t>(row.lastFetched - row.level + 1));
        // Batch by batch: every picture of a level is asked for before any of the next.
        const auto levelOf = [](const std::string& path) {
            // In "/images_en/p20_1.jpg" the first "/p" stands before the number, and stoi stops at
            // the underscore, which gives 20.
            return std::stoi(path.substr(path.find("/p") + 2));
        };
        // Only the levels are compared, so the four pictures within one level may be asked for in
        // any order.
        EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end(),
                                   [&](const auto& a, const auto& b) { return levelOf(a) < levelOf(b); }));
        EXPECT_EQ(levelOf(asked.front()), row.level);
        EXPECT_EQ(levelOf(asked.back()), row.lastFetched);
        for (int level = row.level; level <= row.lastFetched; ++level)
            for (int slot = 1; slot <= 4; ++slot)
                EXPECT_TRUE(hasPicture(pictureName(level, slot)));
        expectGameScreenShown();
    }
}

// Level 10 is fetched, 11 and 12 are complete on the device, 13 is fetched, and 14 is the last row
// and waits. A batch with nothing to request gets no answer to move it on, so the downloader has
// to go on by itself.
TEST_F(Downloader, ABatchAlreadyInPlaceGoesStraightOn) {
    for (int level : {11, 12})
        for (int slot = 1; slot <= 4; ++slot)
            providePicture(pictureName(level, slot));
    serveLevels(10, 10);
    serveLevels(13, 13);
    play(10, 14);
    ASSERT_TRUE(runUntilClosed());
    const std::vector<std::string> asked = server->requestedPaths();
    EXPECT_EQ(asked.size(), 8u) << "levels 10 and 13 only";
    EXPECT_TRUE(hasPicture(pictureName(13, 4)));
    expectGameScreenShown();
}

TEST_F(Downloader, OneFailureShowsTheFailureTextKeepsTheOthersAndTheBackKeyLeadsToTheMenu) {
    // The 404 is answered at once while the other three are held, so the failure is certain to
    // come before the good pictures.
    server->setRoute("/images_en/p7_2.jpg", {.status = 404, .body = "not found"});
    for (int slot : {1, 3, 4})
        serve("/images_en/" + pictureName(7, slot), Behaviour::Hold);
    play(7, 7);
    ASSERT_TRUE(runUntil([] { return G::loaded == LoadLayer::kFailed; }));
    EXPECT_EQ(statusText(), kLoadFailedEnglish);

    for (int slot : {1, 3, 4})
        server->release("/images_en/" + pictureName(7, slot));
    ASSERT_TRUE(runUntilAnswered());
    host->advanceFrame();
    for (int slot : {1, 3, 4})
        EXPECT_TRUE(hasPicture(pictureName(7, slot))) << "later pictures are still kept";
    EXPECT_FALSE(hasPicture("p7_2.jpg"));
    // The three good answers came after the failure and must not turn the failed mark back into a
    // count.
    EXPECT_EQ(G::loaded, LoadLayer::kFailed);
    ASSERT_NE(LoadLayer::openDownloader(), nullptr) << "it waits for the back key";

    // After a failure the back key drops the downloader's scene and the game screen below it in
    // one press, which leaves the menu alone on the stack.
    host->pressBack();
    host->advanceFrame();
    EXPECT_NE(runningLayer<MainMenuLayer>(), nullptr);
    EXPECT_EQ(stage::Director::shared().sceneStackSize(), 1u);
    EXPECT_EQ(LoadLayer::openDownloader(), nullptr);
}

TEST_F(Downloader, TheBackKeyDoesNothingWhilePicturesAreOnTheirWay) {
    for (int slot = 1; slot <= 4; ++slot)
        serve("/images_en/" + pictureName(7, slot), Behaviour::Hold);
    play(7, 7);
    ASSERT_TRUE(runUntil([&] { return server->requestedPaths().size() == 4; }));
    // The depth is taken before the key press and compared afterwards, so the test depends only on
    // its not changing.
    const std::size_t stack = stage::Director::shared().sceneStackSize();
    host->pressBack();
    host->advanceFrames(3);
    EXPECT_NE(LoadLayer::openDownloader(), nullptr);
    EXPECT_EQ(stage::Director::shared().sceneStackSize(), stack);
    EXPECT_EQ(statusText(), "Loading pictures…");
}

// Each row spoils one thing and leaves the rest right: the picture behind the 404 is a good JPEG,
// and so is the body for the .bmp name. That way the row's name tells which check let a bad answer
// through.
TEST_F(Downloader, EveryAnswerButAWholePictureOfTheNamedTypeIsAFailedDownload) {
    const struct Row {
        const char* name;
        Route route;
        const char* extension;
        bool serverDown;
    } rows[] = {
        {"a picture behind a 404", {.status = 404, .body = jpegPicture()}, ".jpg", false},
        {"an error page with 200", {.status = 200, .body = "<html>sorry</html>"}, ".jpg", false},
        {"a PNG for a .jpg name",
         {.status = 200, .body = stage::Image(8, 8).encode(stage::ImageType::Png).value_or("")},
         ".jpg",
         false},
        {"a cut-off body",
         {.status = 200, .body = jpegPicture(), .behaviour = Behaviour::TruncatedBody},
         ".jpg",
         false},
        {"a dropped connection", {.behaviour = Behaviour::CloseWithoutAnswer}, ".jpg", false},
        {"a refused connection", {}, ".jpg", true},
        {"a name of no picture type", {.status = 200, .body = jpegPicture()}, ".bmp", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        const std::string missing = pictureName(7, 1, row.extension);
        server->setRoute("/images_en/" + missing, row.route);
        for (int slot = 2; slot <= 4; ++slot)
            providePicture(pictureName(7, slot, row.extension));
        // Stopped after the content address was set and before Play, so the downloader calls an
        // address where nobody listens any more.
        if (row.serverDown) server->stop();
        play(7, 7, "en", row.extension);
        ASSERT_TRUE(runUntil([] { return G::loaded == LoadLayer::kFailed; }));
        EXPECT_EQ(statusText(), kLoadFailedEnglish);
        EXPECT_FALSE(hasPicture(missing)) << "nothing is written that the game screen cannot show";
    }
}

TEST_F(Downloader, ANameThatCouldLeaveItsFolderIsNeverRequestedNorWritten) {
    // Each name breaks the rule in its own way: a parent folder, a subfolder, a leading dot, a
    // backslash and a control character.
    const char* const names[] = {"../escape.jpg", "sub/cat.jpg", ".hidden.jpg", "back\\slash.jpg",
                                 "bell\a.jpg"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        for (int slot = 2; slot <= 4; ++slot)
            providePicture(pictureName(7, slot));
        installWordList(7);
        // The game is started first and the table changed afterwards, since the start would read
        // the list again. playAgain() then finds this menu running.
        ASSERT_NE(startToMenu("en"), nullptr);
        // The word list on the device said so: the name reaches the table as written.
        game().words[6].images = {{name, pictureName(7, 2), pictureName(7, 3), pictureName(7, 4)}};
        playAgain(7);
        ASSERT_TRUE(runUntil([] { return G::loaded == LoadLayer::kFailed; }));
        // A few more frames give a request that should not exist the chance to show up in the
        // server's log.
        host->advanceFrames(3);
        EXPECT_EQ(statusText(), kLoadFailedEnglish);
        EXPECT_TRUE(server->requestedPaths().empty());
        EXPECT_FALSE(std::filesystem::exists(dataPath("../escape.jpg")));
        EXPECT_FALSE(std::filesystem::exists(dataPath("sub")));
        EXPECT_FALSE(hasPicture(name));
    }
}

TEST_F(Downloader, AGameScreenEnteringAgainUnderItsDownloaderOpensNoSecond) {
    for (int slot = 1; slot <= 4; ++slot)
        serve("/images_en/" + pictureName(7, slot), Behaviour::Hold);
    play(7, 7);
    stage::Node* scene = G::nodeGameLayer->parent();
    ASSERT_NE(scene, nullptr);
    host->advanceFrames(2); // the push made the game screen enter again, pictures still missing
    EXPECT_EQ(downloadersIn(scene), 1u);
    // Asks for the downloader directly while one is open, the second way in which a duplicate
    // could appear.
    dynamic_cast<GameLayer*>(G::nodeGameLayer)->showLoadLayer();
    host->advanceFrames(2);
    EXPECT_EQ(downloadersIn(scene), 1u);
    EXPECT_EQ(stage::Director::shared().sceneStackSize(), 3u) << "menu, game, game pushed once";
}

TEST_F(Downloader, PicturesInPlaceBeforeTheScreenEntersAgainLeaveTheNextBatchCounting) {
    // Nine rows, so level 8 is fetched ahead after level 7, while level 9 is the last row and
    // waits.
    for (int level : {7, 8})
        for (int slot = 1; slot <= 4; ++slot)
            serve("/images_en/" + pictureName(level, slot), Behaviour::Hold);
    installWordList(9);
    MainMenuLayer* menu = startToMenu("en");
    ASSERT_NE(menu, nullptr);
    G::restore = true;
    G::level = 7;
    // The button is tapped here and play() is not used, because the test has to stop at the one
    // frame between the opening of the downloader and its push.
    tapNode(*childAtPath(menu, {3, 0, 1}));
    host->advanceFrame(); // the game screen enters, misses its pictures and opens the downloader
    ASSERT_NE(LoadLayer::openDownloader(), nullptr);

    // A near server: level 7 is in place and level 8 asked for before the downloader's push applies.
    for (int slot = 1; slot <= 4; ++slot)
        server->release("/images_en/" + pictureName(7, slot));
    // Not runUntil(), which plays frames and would let the push apply too early.
    ASSERT_TRUE(testing_support::drainMainThreadUntil(
        [&] { return server->requestCount("/images_en/p8_4.jpg") == 1; }));
    host->advanceSeconds(0.6); // the game screen enters again, now with its pictures, under the downloader

    for (int slot = 1; slot <= 4; ++slot)
        server->release("/images_en/" + pictureName(8, slot));
    // If the screen entering again had disturbed the count of level 8, its four answers would not
    // complete the batch and this wait would run out.
    ASSERT_TRUE(runUntilClosed()) << "level 8's pictures still finish their batch";
    EXPECT_TRUE(hasPicture("p8_4.jpg"));
    expectGameScreenShown();
}

// The first downloader leaves three held requests behind, and the second asks for the same three
// again. If both sets counted, the second would reach 1 + 3 + 3 = 7 where its batch needs 4.
TEST_F(Downloader, ALateAnswerForAClosedDownloaderDoesNotCountForTheNextOne) {
    server->setRoute("/images_en/p7_1.jpg", {.status = 404});
    for (int slot = 2; slot <= 4; ++slot)
        serve("/images_en/" + pictureName(7, slot), Behaviour::Hold);
    play(7, 7);
    ASSERT_TRUE(runUntil([] { return G::loaded == LoadLayer::kFailed; }));
    host->pressBack();
    host->advanceFrame();
    ASSERT_NE(runningLayer<MainMenuLayer>(), nullptr);

    // The server is back; the player tries again while the first downloader's requests still wait.
    serve("/images_en/p7_1.jpg");
    playAgain(7);
    // Only slot 1 is answered at once now, so a count of 1 shows the second downloader at work
    // with its other three still waiting.
    ASSERT_TRUE(runUntil([] { return G::loaded == 1; }));
    for (int slot = 2; slot <= 4; ++slot)
        server->release("/images_en/" + pictureName(7, slot));
    ASSERT_TRUE(runUntilClosed());
    ASSERT_TRUE(runUntilAnswered());
    host->advanceFrames(2);
    // One request from each downloader: the second asked for itself and did not rely on the one
    // still open.
    EXPECT_EQ(server->requestCount("/images_en/p7_2.jpg"), 2);
    expectGameScreenShown();
}

/// Dark text pixels in the status label's box, at 2x.
int statusInk(const stage::Image& picture) {
    int ink = 0;
    // The box is 216 by 64 points, doubled to 432 by 128 pixels. Only red below 150 counts as ink,
    // so the panel, whose red is above 230, adds nothing.
    for (int y = 2 * 258; y < 2 * 322; ++y)
        for (int x = 2 * 52; x < 2 * 268; ++x)
            ink += picture.pixel(x, y).r < 150 ? 1 : 0;
    return ink;
}

TEST_F(Downloader, LooksFinishedWhileLoadingAndAfterAFailure) {
    const struct Row {
        const char* language;
        int level;
    } rows[] = {{"en", 7}, {"fr", 7}, {"ru", 37}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        TearDown();
        SetUp();
        // Replaces the host made by SetUp() with one of 640 by 960 pixels at double scale. It has
        // to happen before play(), so that the screens are built for that size.
        host.emplace(stage::TestHostOptions{.frameSize = {640, 960}, .contentScaleFactor = 2});
        const std::string folder =
            std::string(row.language) == "ru" ? "/images/" : std::string("/images_") + row.language + "/";
        for (int slot = 1; slot <= 4; ++slot)
            serve(folder + pictureName(row.level, slot), Behaviour::Hold);
        play(row.level, row.level, row.language);
        host->advanceSeconds(0.35); // the spinner a few steps on
        const stage::Image loading =
            captureScreen(std::string("downloader_loading_") + row.language, 640, 960);
        // A point above the status box's rows, to show that the light panel itself is drawn and
        // not only the text.
        const stage::Image::Pixel panel = testing_support::pixelAt(loading, 2, 60, 200);
        EXPECT_GT(panel.r, 230);
        EXPECT_GT(panel.g, 220);
        EXPECT_GT(statusInk(loading), 200);

        server->stop(); // the held answers never come
        ASSERT_TRUE(runUntil([] { return G::loaded == LoadLayer::kFailed; }));
        host->advanceFrames(2);
        const stage::Image failed = captureScreen(std::string("downloader_failed_") + row.language, 640, 960);
        // Compared with the loading picture and not with a fixed number, so the check holds for
        // the texts of all three languages.
        EXPECT_GT(statusInk(failed), statusInk(loading)) << "the longer failure text";
    }
}

} // namespace
