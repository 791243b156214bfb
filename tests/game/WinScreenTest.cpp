// The level-complete screen: gains, stars and their sounds by the pictures bought, the word row, and
// where it leaves to.

#include "PlayScreenFixture.h"

#include "LoadLayer.h"

#include <stage/io/FileUtils.h>
#include <stage/platform/MessageBox.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using G = GameManager;
using testing_support::letterLabelOf;

/// Eight levels of the same shape; the word of level n spells itself from tiles 0 .. count - 1.
std::string eightLevels(const char* word, const char* pool) {
    // Picture names carry their level number: for "cat" and level 2 the line is "cat
    // catxyzbdfghjkl a2 b2 c2 d2". A test can therefore put the files of one level on disk without
    // touching another's.
    std::string words;
    for (int level = 1; level <= 8; ++level) {
        const std::string n = std::to_string(level);
        words += std::string(word) + " " + pool + " a" + n + " b" + n + " c" + n + " d" + n + "\n";
    }
    return words;
}

// Plays a level through to its level-complete screen, then reads that screen by walking its node
// tree: parts are found by child count, tag or class.
class WinScreen : public testing_support::PlayScreenTest {
  protected:
    /// Spells the level's word and waits until the level-complete screen has entered.
    WinLayer* solve(unsigned letters) {
        // Both pools used here begin with the word itself, so tiles 0, 1, 2 spell "cat" and 0 to 7
        // spell "elephant".
        for (unsigned j = 0; j < letters; ++j)
            placeTiles({static_cast<int>(j)});
        host->advanceSeconds(2.0);
        // Null if the screen has not entered by now, so callers assert the result before using it.
        return winScreen();
    }
    // Looks only at direct children and takes the first with exactly `count` children: 3 finds the
    // stars, 8 the word row. An earlier child with the same count would be taken instead, so a
    // layout change can mislead the callers. Null when none matches.
    static stage::Node* childWithChildren(stage::Node& parent, std::size_t count) {
        for (stage::Node* child : parent.children())
            if (child->childCount() == count) return child;
        return nullptr;
    }
    /// The texts of the labels that show a gain, in tree order.
    static std::vector<std::string> gains(stage::Node& node) {
        // A node's own label comes before those of its children, and children are taken in order,
        // which is what lets a caller compare the result with a fixed list.
        std::vector<std::string> found;
        if (auto* label = dynamic_cast<stage::Label*>(&node); label && label->string().starts_with("+"))
            found.push_back(label->string());
        for (stage::Node* child : node.children())
            for (std::string& each : gains(*child))
                found.push_back(each);
        return found;
    }
    // The cast gives null both for a null node and for one of another class, so a changed layout
    // shows up as a readable mismatch, not a crash.
    static std::string labelText(stage::Node* node) {
        auto* label = dynamic_cast<stage::Label*>(node);
        return label ? label->string() : "(no label)";
    }
};

// Each bought picture takes 150 off the score and puts out one star: 550, 400, 250, 100 for 0 to 3
// pictures. Coins are 30 with none bought and 15 otherwise. Every lit star has its sound, and the
// full three are followed by a fourth one.
TEST_F(WinScreen, GainsStarsAndStarSoundsFollowThePicturesBought) {
    struct Row {
        int picturesBought;
        const char* score;
        const char* coins;
        std::vector<bool> starsLit;
        std::vector<std::string> starSounds;
    };
    const Row rows[] = {
        {0,
         "+550",
         "+30",
         {true, true, true},
         {"sounds/star1.mp3", "sounds/star2.mp3", "sounds/star3.mp3", "sounds/star4.mp3"}},
        {1, "+400", "+15", {true, true, false}, {"sounds/star1.mp3", "sounds/star2.mp3"}},
        {2, "+250", "+15", {true, false, false}, {"sounds/star1.mp3"}},
        {3, "+100", "+15", {false, false, false}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picturesBought);
        // Every row needs a fresh stage. Tearing down first keeps the calls paired with the
        // SetUp() before the test body and the TearDown() after it.
        TearDown();
        SetUp();
        play(eightLevels("cat", "catxyzbdfghjkl"));
        // Set once the level is running and before it is solved, so that the gains are worked out
        // from this count.
        G::openImageCount = row.picturesBought;
        WinLayer* win = solve(3);
        ASSERT_NE(win, nullptr);
        // Drops the sounds of the tiles and of the screen's entry, so that the next two seconds
        // hold the star sounds alone.
        takeSounds();
        host->advanceSeconds(2.0);
        EXPECT_EQ(takeSounds(), row.starSounds);
        std::vector<bool> lit;
        stage::Node* stars = childWithChildren(*win, 3);
        ASSERT_NE(stars, nullptr);
        for (stage::Node* star : stars->children()) {
            // An unlit star is tinted black. Checking for both colours makes a third one fail here
            // and not pass as unlit.
            const stage::Color3B black{0, 0, 0};
            EXPECT_TRUE(star->color() == stage::Color3B::White || star->color() == black);
            lit.push_back(star->color() == stage::Color3B::White);
        }
        EXPECT_EQ(lit, row.starsLit);
        // The coins label stands before the score label in the tree.
        EXPECT_EQ(gains(*win), (std::vector<std::string>{row.coins, row.score}));
        EXPECT_EQ(labelText(win->children()[2]), "Well done!");
        // With the 2.0 s above this makes 5.3 s since solve() returned, just past the moment of
        // leaving.
        host->advanceSeconds(3.3);
        EXPECT_EQ(winScreen(), nullptr) << "the screen leaves at 5.2 s, stars or not";
        EXPECT_TRUE(gameScreenRunning());
    }
}

TEST_F(WinScreen, TheWordRowCentresShortWordsAndFillsWithLongOnes) {
    struct Row {
        const char* word;
        const char* pool;
        unsigned letters;
    };
    // One word shorter than the row's eight places and one that takes them all.
    const Row rows[] = {{"cat", "catxyzbdfghjkl", 3}, {"elephant", "elephantxyzbdf", 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        TearDown();
        SetUp();
        play(eightLevels(row.word, row.pool));
        WinLayer* win = solve(row.letters);
        ASSERT_NE(win, nullptr);
        stage::Node* word = childWithChildren(*win, 8);
        ASSERT_NE(word, nullptr);
        const float width = word->contentSize().width;
        const float t = word->childByTag(0)->contentSize().width;
        // Eight tiles and seven gaps fill the row exactly. With a width of 310 and tiles of 30 the
        // gap is (310 - 240) / 7 = 10.
        const float gap = (width - 8 * t) / 7;
        // Centre of the first visible tile. In the same example "cat" takes 3 * 30 + 2 * 10 = 110,
        // so it starts at (310 - 110) / 2 + 15 = 115; "elephant" takes all 310 and starts at 15.
        float x = (width - (row.letters * t + (row.letters - 1) * gap)) / 2 + t / 2;
        std::string spelled;
        for (unsigned k = 0; k < 8; ++k) {
            // All eight pieces exist for any word; those past its end are only hidden.
            stage::Node* piece = word->childByTag(static_cast<int>(k));
            EXPECT_EQ(piece->isVisible(), k < row.letters) << k;
            if (k >= row.letters) continue;
            EXPECT_FLOAT_EQ(piece->position().x, x) << k;
            EXPECT_FLOAT_EQ(piece->position().y, word->contentSize().height / 2);
            spelled += letterLabelOf(piece)->string();
            x += t + gap;
        }
        std::string upper = row.word;
        // The words file is in small letters and the tiles show capitals. The cast to unsigned
        // char is needed because toupper is undefined for negative values.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(spelled, upper);
    }
}

TEST_F(WinScreen, LeavingTestsTheNextLevelsPicturesAboveTheShippedLevels) {
    struct Row {
        const char* name;
        int solvedLevel;
        int picturesOnDisk; // of the next level's four
        bool backToGame;
    };
    const Row rows[] = {
        {"the next level ships its pictures", 5, 0, true},
        {"all four downloaded", 6, 4, true},
        {"one missing", 6, 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        play(eightLevels("cat", "catxyzbdfghjkl"), row.solvedLevel);
        const std::string next = std::to_string(row.solvedLevel + 1);
        const char* names[] = {"a", "b", "c", "d"};
        // For level 6 solved and three pictures this writes a7, b7 and c7, the names eightLevels()
        // gives level 7, and leaves d7 out. Each temporary stream closes at the end of its
        // statement, so the files are complete before the level is solved.
        for (int p = 0; p < row.picturesOnDisk; ++p)
            std::ofstream(stage::FileUtils::shared().writablePath() + names[p] + next) << "picture";
        WinLayer* win = solve(3);
        ASSERT_NE(win, nullptr);
        // Keeps the scene alive after the screen has left it, so that its children can still be
        // examined; `win` is not used past that point.
        const stage::RefPtr<stage::Node> winScene(win->parent());
        host->advanceSeconds(5.3);
        EXPECT_EQ(winScreen(), nullptr);
        ASSERT_EQ(winScene->childCount(), 1u);
        if (row.backToGame) {
            EXPECT_TRUE(gameScreenRunning());
        } else {
            EXPECT_NE(dynamic_cast<LoadLayer*>(winScene->children()[0]), nullptr)
                << "the downloader takes the screen's place";
        }
    }
}

TEST_F(WinScreen, PictureFilesAreLookedForAsTheDownloaderSavesThem) {
    std::ofstream(stage::FileUtils::shared().writablePath() + "fish") << "picture";
    std::ofstream(stage::FileUtils::shared().writablePath() + "cat.jpg") << "picture";
    struct Row {
        const char* language;
        const char* name;
        bool found;
    };
    const Row rows[] = {{"en", "fish", true},       {"en", "cat", false},    {"it", "cat", true},
                        {"it", "fish", false},      {"en", "./fish", false}, {"en", "sub/../fish", false},
                        {"it", "sub/../cat", false}};
    // The names that climb or point back reach real files, yet are no plain file names.
    std::filesystem::create_directory(stage::FileUtils::shared().writablePath() + "sub");
    for (const Row& row : rows) {
        std::strcpy(game().language, row.language);
        EXPECT_EQ(WinLayer::checkImageFile(row.name), row.found) << row.language << " " << row.name;
    }
}

TEST_F(WinScreen, LayoutMembersOfTheWrongClassRaiseTheAssertion) {
    play(eightLevels("cat", "catxyzbdfghjkl"));
    WinLayer* win = solve(3);
    ASSERT_NE(win, nullptr);
    // Messages from starting and solving the level must not count, as the whole record is compared
    // below.
    stage::MessageBox::clearRecord();
    // A plain node is neither a label nor an animation manager, so it is the wrong class for all
    // three names.
    auto* stranger = stage::Node::create();
    for (const char* name : {"m_scoreLabel", "m_moneyLabel", "mAnimationManager"})
        EXPECT_TRUE(win->bindMember(win, name, stranger)) << name;
    // False means the binding was not taken: here for an unknown name, below for a target other
    // than the screen itself. Neither adds a message, which is why exactly three are expected.
    EXPECT_FALSE(win->bindMember(win, "m_topBar", stranger));
    EXPECT_FALSE(win->bindMember(board, "m_scoreLabel", stranger));
    const std::vector<stage::MessageBoxMessage> expected = {
        {"Assert error", "jni/../../Classes/WinLayer function:bindMember line:21"},
        {"Assert error", "jni/../../Classes/WinLayer function:bindMember line:22"},
        {"Assert error", "jni/../../Classes/WinLayer function:bindMember line:23"},
    };
    EXPECT_EQ(stage::MessageBox::record(), expected);
    // The mismatched node is not kept as the manager.
    EXPECT_EQ(win->getAnimationManager(), nullptr);
}

} // namespace
