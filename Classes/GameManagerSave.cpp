// GameManager: the save file "game.save".

#include "GameManager.h"

#include "SaveFile.h"

#include "stage/io/FileUtils.h"
#include "stage/sound/SoundEngine.h"

#include <optional>

namespace {

/// Fields 1..9 of the file; the picture flags and `rated` follow.
constexpr std::size_t kLeadingFields = 9;
constexpr std::size_t kRatedField = kLeadingFields + kPicturesPerLevel;
constexpr std::size_t kAlwaysOpenPicture = 2;

std::string saveFilePath() {
    return stage::FileUtils::shared().writablePath() + "game.save";
}

std::array<int*, kLeadingFields> leadingFields() {
    return {&GameManager::soundOn,
            &GameManager::hintOpenLetterUsed,
            &GameManager::hintRemoveLettersUsed,
            &GameManager::level,
            &GameManager::score,
            &GameManager::money,
            &GameManager::moneyVendra,
            &GameManager::moneySponsorPay,
            &GameManager::openImageCount};
}

} // namespace

bool GameManager::saveGameToFile() {
    std::array<int, kSaveFieldCount> numbers{};
    const auto fields = leadingFields();
    for (std::size_t i = 0; i < kLeadingFields; ++i)
        numbers[i] = *fields[i];
    for (std::size_t i = 0; i < kPicturesPerLevel; ++i)
        numbers[kLeadingFields + i] = imageOpened[i];
    numbers[kRatedField] = rated;
    // Written beside the old file and renamed over it: a crash or a full disk keeps the old progress.
    return stage::FileUtils::writeFileAtomically(saveFilePath(), formatSaveNumbers(numbers));
}

int GameManager::savedLevel() {
    constexpr std::size_t kLevelField = 3;
    const std::optional<std::string> text = stage::FileUtils::shared().readWholeFile(saveFilePath());
    const SaveNumbers numbers = text ? readSaveNumbers(*text) : SaveNumbers{};
    return kLevelField < numbers.count ? numbers.values[kLevelField] : 1;
}

bool GameManager::loadGameFromFile() {
    // Saves run on this thread alone, so nothing is writing the file now.
    stage::FileUtils::removeLeftoverTemporaries(saveFilePath());
    const std::optional<std::string> text = stage::FileUtils::shared().readWholeFile(saveFilePath());
    if (!text) return false;
    const SaveNumbers numbers = readSaveNumbers(*text);
    // A short or damaged file: what was read takes effect, the rest keeps its value in memory...
    const auto fields = leadingFields();
    for (std::size_t i = 0; i < kLeadingFields && i < numbers.count; ++i)
        *fields[i] = numbers.values[i];
    // ...except the pictures, which are covered unless the file says otherwise.
    for (std::size_t i = 0; i < kPicturesPerLevel; ++i) {
        const std::size_t field = kLeadingFields + i;
        imageOpened[i] = field < numbers.count && numbers.values[field] != 0 ? 1 : 0;
    }
    if (kRatedField < numbers.count) rated = numbers.values[kRatedField];
    if (rated != 1) rated = 0;
    imageOpened[kAlwaysOpenPicture] = 1;
    if (soundOn == 0) stage::SoundEngine::shared().setEffectsVolume(0.0f);
    return true;
}
