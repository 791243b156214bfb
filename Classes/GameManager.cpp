#include "GameManager.h"

#include "PoolShuffle.h"
#include "StoreCoins.h"

#include "stage/core/Log.h"

#include <cstdint>

namespace {
constexpr const char* kTag = "GameManager";
constexpr int kStartingMoney = 500;
} // namespace

GameManager* GameManager::sharedGameManager() {
    // Created on first use and kept for the life of the process, as every screen holds on to it.
    if (!m_mySingleton) m_mySingleton = new GameManager();
    return m_mySingleton;
}

GameManager::GameManager() : language{} {
    slotTags.fill(-1);
}

int GameManager::wrappingAdd(int a, long long b) {
    // Coins and score are 32-bit counters; a damaged save must not make the sums undefined.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int GameManager::getMoney() const {
    return wrappingAdd(wrappingAdd(money, moneyVendra), moneySponsorPay);
}

void GameManager::setMoney(unsigned int n) {
    moneyVendra = static_cast<int>(n);
}

void GameManager::addMoney(unsigned int n) {
    money = wrappingAdd(money, n);
}

void GameManager::newGame() {
    if (!restore) {
        if (!loadGameFromFile()) {
            openImageCount = 0;
            level = 1;
            score = 0;
            money = kStartingMoney;
            moneyVendra = 0;
            moneySponsorPay = 0;
        }
        // The save's bought coins are a plain number anyone can edit, and a purchase does not write
        // the save: the store's checked balance counts.
        takeStoreCoins();
        restore = true;
        shufflePermutations();
        openedLetters.fill(-1);
        slotTags.fill(-1);
        clearSlotTexts();
    }
    // A shorter word list may have arrived since the level was saved: such a level cannot be played.
    if (levelOutsideWordTable()) {
        STAGE_LOG_WARN(kTag, "level %d lies outside the %d words; starting over at level 1", level,
                       wordsLoaded);
        resetAnswer();
        clearSlotTexts();
        startOverAtLevelOne();
    }
}

void GameManager::newGameForced() {
    openImageCount = 0;
    level = 1;
    score = 0;
    money = kStartingMoney;
    restore = true;
    shufflePermutations();
    openedLetters.fill(-1);
}

void GameManager::startOverAtLevelOne() {
    newGameForced();
    resetLevelState();
    saveGameToFile();
}

bool GameManager::levelOutsideWordTable() const {
    return levelBeyondRows(level, wordsLoaded);
}

bool GameManager::levelBeyondRows(int level, int rows) {
    // Compared unsigned: a negative level lies beyond every table, level 0 plays the first row.
    const auto asUnsigned = static_cast<unsigned int>(level);
    return asUnsigned > 1 && asUnsigned > static_cast<unsigned int>(rows);
}

void GameManager::shufflePermutations() {
    seedFromSeconds();
    shufflePermutation(letterNodeShuffle);
    letterNodeFixed = letterNodeShuffle[kPoolSize - 1];
    seedFromSeconds();
    shufflePermutation(letterRemoves);
}

void GameManager::resetAnswer() {
    openedLetters.fill(-1);
    slotTags.fill(-1);
    lettersVisible.fill(1);
    setGuessLettersCount(0);
}

void GameManager::clearSlotTexts() {
    for (std::string& letter : slotLetters)
        letter.clear();
}
