#include "GameStateFixture.h"

#include "ClosedPort.h"
#include "LoadLayer.h"

#include "stage/io/FileUtils.h"
#include "stage/io/Settings.h"
#include "stage/sound/SoundEngine.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

// A static member added to GameManager that tests can change needs a line here, or its value leaks
// into the next test.
void resetClassWideState() {
    using G = GameManager;
    G::level = 1;
    G::score = 0;
    G::money = 500;
    G::moneyVendra = 0;
    G::moneySponsorPay = 0;
    G::soundOn = 1;
    G::hintOpenLetterUsed = 0;
    G::hintRemoveLettersUsed = 0;
    G::openImageCount = 0;
    G::imageOpened = {0, 0, 1, 0};
    G::rated = 0;
    G::wordsLoaded = 0;
    G::guessLettersCount = 0;
    G::openedLetters.fill(-1);
    G::lettersVisible.fill(1);
    // Both tables start as the identity, each of the 14 positions holding its own index.
    for (int i = 0; i < 14; ++i)
        G::letterNodeShuffle[i] = G::letterRemoves[i] = i;
    G::letterNodeFixed = 13;
    G::removedLetter = 0;
    G::restore = false;
    G::checking = false;
    G::touchState = 0;
    G::imageScaled = false;
    G::imageScaledTag = -1;
    G::mopubShow = true;
    G::afterOfferWall = false;
    G::loaded = -1;
}

} // namespace

void GameStateTest::SetUp() {
    resetClassWideState();
    // The word table and the answer slots belong to the shared instance, so the static reset above
    // does not reach them.
    GameManager& state = game();
    state.words.fill(WordData{});
    state.slotTags.fill(-1);
    for (std::string& letter : state.slotLetters)
        letter.clear();
    std::strcpy(state.language, "en");
    stage::FileUtils::shared().setWritablePath(data_.path());
    // Nothing listens there: a downloader that a test does not point at a server of its own fails at
    // once, whatever runs on the machine's content port.
    LoadLayer::setContentUrl(closedContentUrl());
    stage::SoundEngine::shared().setEffectsVolume(1.0f);
}

void GameStateTest::TearDown() {
    LoadLayer::setContentUrl(stage::Settings::shared().contentUrl);
    stage::SoundEngine::shared().setEffectsVolume(1.0f);
}

std::string GameStateTest::savePath() const {
    return stage::FileUtils::shared().writablePath() + "game.save";
}

void GameStateTest::writeSaveFile(const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // this returns.
    std::ofstream(savePath(), std::ios::binary) << text;
}

std::string GameStateTest::readSaveFile() const {
    std::ifstream in(savePath(), std::ios::binary);
    std::ostringstream bytes;
    // A missing file gives an empty string, the same as an empty one.
    bytes << in.rdbuf();
    return bytes.str();
}

void GameStateTest::loadWords(const char* language, const std::string& text) {
    // loadWordsData takes no argument, so both the language and its file, such as
    // "en_wordsUTF8.txt", must be in place before the call.
    std::strcpy(game().language, language);
    std::ofstream(data_.path() + language + "_wordsUTF8.txt", std::ios::binary) << text;
    game().loadWordsData();
}

} // namespace testing_support
