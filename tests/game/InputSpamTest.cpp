// A player gone wild: thousands of taps, drags and back presses at random moments over the menu, the
// game screen and every dialog, from one seed, so that a failure replays exactly. After each one the
// game state must still hold together.

#include "GameManager.h"
#include "MainMenuLayer.h"
#include "ScreenFixture.h"

#include <stage/io/FileUtils.h>
#include <stage/nodes/ControlButton.h>
#include <stage/nodes/MenuItemImage.h>
#include <stage/scene/TransitionFade.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <typeinfo>

namespace {

using testing_support::ScreenTest;

constexpr unsigned kSeed = 20240517;
constexpr int kEvents = 10000;
constexpr std::size_t kDeepestSceneStack = 5; // menu, game screen, dialog, coin store over it, spare
constexpr std::size_t kTiles = 14;

bool isTappable(const stage::Node& node) {
    return dynamic_cast<const stage::ControlButton*>(&node) ||
           dynamic_cast<const stage::MenuItemImage*>(&node) ||
           (node.tag() >= GameManager::kFirstPictureTag && node.tag() < GameManager::kFirstPictureTag + 4);
}

bool isShown(const stage::Node& node) {
    for (const stage::Node* at = &node; at; at = at->parent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

stage::Vec2 centreOf(const stage::Node& node) {
    const stage::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

void collectTappable(stage::Node& node, std::vector<stage::Node*>& found) {
    if (isTappable(node) && isShown(node)) found.push_back(&node);
    for (stage::Node* child : node.children())
        collectTappable(*child, found);
}

// The letter board's pool: the node whose fourteen children are the tiles.
stage::Node* findPool(stage::Node& node) {
    if (node.childCount() == kTiles && dynamic_cast<stage::ControlButton*>(node.children()[0])) return &node;
    for (stage::Node* child : node.children()) {
        if (stage::Node* pool = findPool(*child)) return pool;
    }
    return nullptr;
}

// The classes on screen, dialogs among them (the rate-us dialog is a child of the game screen).
void noteClasses(const stage::Node& node, std::set<std::string>& classes) {
    classes.insert(typeid(node).name());
    for (const stage::Node* child : node.children())
        noteClasses(*child, classes);
}

class InputSpam : public ScreenTest {
  protected:
    std::mt19937 random{kSeed};

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }
    stage::Vec2 anywhere() { return {static_cast<float>(below(320)), static_cast<float>(below(480))}; }

    // The centre of a button, tile, slot or picture on the running screen, or any point when none shows.
    stage::Vec2 somethingToTap() {
        std::vector<stage::Node*> tappable;
        stage::Scene* scene = stage::Director::shared().runningScene();
        if (scene && !dynamic_cast<stage::TransitionFade*>(scene)) collectTappable(*scene, tappable);
        if (tappable.empty()) return anywhere();
        return centreOf(*tappable[below(static_cast<int>(tappable.size()))]);
    }

    // A player who knows the word: the tile with the letter the first free slot wants, so that levels get
    // solved (and the level-complete screen and the later levels' rules get spammed too).
    stage::Vec2 theRightTile() {
        stage::Scene* scene = stage::Director::shared().runningScene();
        stage::Node* pool = scene ? findPool(*scene) : nullptr;
        const std::string word = game().getCurrentWord().word.str();
        const int slot = game().getAddWordLetter();
        if (!pool || slot < 0 || slot >= static_cast<int>(word.size())) return anywhere();
        for (std::size_t tile = 0; tile < kTiles; ++tile) {
            stage::Node* node = pool->childByTag(static_cast<int>(tile));
            if (node && isShown(*node) &&
                game().getRandomLetter(static_cast<int>(tile)) == word.substr(slot, 1)) {
                return centreOf(*node);
            }
        }
        return anywhere();
    }

    void drag() {
        host->touchDown(anywhere());
        for (int move = below(5); move >= 0; --move) {
            host->advanceFrame();
            host->touchMove(anywhere());
        }
        host->touchUp(anywhere());
    }

    void oneEvent() {
        const int kind = below(100);
        if (kind < 50) {
            host->tap(somethingToTap());
        } else if (kind < 65) {
            host->tap(theRightTile());
        } else if (kind < 80) {
            host->tap(anywhere());
        } else if (kind < 92) {
            drag();
        } else if (stage::Director::shared().sceneStackSize() > 1) {
            host->pressBack(); // on the menu itself it closes the game, which would end the run
        }
        host->advanceFrames(below(40)); // the next event comes at any moment: mid-flight, mid-fade, later
    }
};

// The slots spell the word: solved, and the level-complete screen is on its way. Until it books the
// reward the last tile sits in its slot while still counted in the pool, as while it was judged.
bool solvedAwaitingReward(const GameManager& state) {
    const WordData word = state.getCurrentWord();
    std::string answer;
    for (unsigned slot = 0; slot < word.letterCount && slot < state.slotLetters.size(); ++slot)
        answer += state.slotLetters[slot];
    return GameManager::guessLettersCount == static_cast<int>(word.letterCount) && answer == word.word;
}

// Pool, one slot, or taken away; a slot's text is its tile's letter.
void expectAnswerHoldsTogether(const GameManager& state) {
    const bool lastTileInFlux = GameManager::checking || solvedAwaitingReward(state);
    for (std::size_t tile = 0; tile < kTiles; ++tile) {
        int slotsHolding = 0;
        for (int tag : state.slotTags)
            slotsHolding += tag == static_cast<int>(tile) ? 1 : 0;
        const int visible = GameManager::lettersVisible[tile];
        ASSERT_TRUE(visible == 1 || visible == 0 || visible == -1) << "tile " << tile << " is " << visible;
        ASSERT_LE(slotsHolding, 1) << "tile " << tile << " sits in two slots";
        if (!lastTileInFlux) {
            ASSERT_EQ(slotsHolding, visible == 0 ? 1 : 0) << "tile " << tile;
        }
    }
    for (std::size_t slot = 0; slot < state.slotTags.size(); ++slot) {
        const int tile = state.slotTags[slot];
        if (tile >= 0) {
            ASSERT_EQ(state.slotLetters[slot], state.getRandomLetter(tile)) << "slot " << slot;
        } else if (!GameManager::checking && GameManager::openedLetters[slot] == -1) {
            ASSERT_EQ(state.slotLetters[slot], "") << "slot " << slot << " shows a letter of no tile";
        }
    }
}

void expectSaveFileReads(const std::string& path) {
    const std::optional<std::string> text = stage::FileUtils::shared().readWholeFile(path);
    if (!text) return; // nothing saved yet
    std::istringstream numbers(*text);
    int fields = 0;
    for (long long field; numbers >> field;)
        ++fields;
    ASSERT_TRUE(numbers.eof()) << "game.save: " << *text;
    ASSERT_EQ(fields, 14) << "game.save: " << *text;
}

// Each phase starts from its own save file: a fresh game (menu, game screen, hint, store and share
// dialogs, solved levels), level 7 without its pictures (the downloader, failing with no server) and
// level 20 with them (the rate-us dialog).
TEST_F(InputSpam, TenThousandTapsDragsAndBackKeysLeaveTheGameWhole) {
    const struct Phase {
        const char* save;
        bool pictures;
        int events;
    } phases[] = {
        {nullptr, false, kEvents / 2},
        {"1 0 0 7 0 500 0 0 0 0 0 1 0 0", false, kEvents / 4},
        {"1 0 0 20 0 500 0 0 0 0 0 1 0 0", true, kEvents / 4},
    };
    std::set<std::string> screens;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.save ? phase.save : "a fresh game");
        TearDown();
        SetUp();
        if (phase.save) writeSaveFile(phase.save);
        ASSERT_NE(startToMenu(), nullptr);
        if (phase.pictures) providePictures();
        for (int event = 0; event < phase.events; ++event) {
            SCOPED_TRACE("event " + std::to_string(event) + " of seed " + std::to_string(kSeed));
            oneEvent();
            ASSERT_FALSE(stage::Director::shared().isEndRequested());
            ASSERT_GE(GameManager::touchState, 0);
            ASSERT_LE(stage::Director::shared().sceneStackSize(), kDeepestSceneStack);
            ASSERT_NO_FATAL_FAILURE(expectAnswerHoldsTogether(game()));
            ASSERT_NO_FATAL_FAILURE(expectSaveFileReads(savePath()));
            if (stage::Scene* scene = stage::Director::shared().runningScene()) noteClasses(*scene, screens);
        }
    }
    // The spam reached every screen and dialog it was meant for, not only the menu.
    for (const char* screen : {"GameLayer", "HintDialogLayer", "StoreDialogLayer", "FriendsDialogLayer",
                               "WinLayer", "LoadLayer", "RateUsLayer"}) {
        EXPECT_TRUE(
            std::any_of(screens.begin(), screens.end(),
                        [&](const std::string& name) { return name.find(screen) != std::string::npos; }))
            << screen << " was never on screen";
    }
}

} // namespace
