// Fuzz target: any bytes as "game.save". Loading must leave a sane state whatever the file says, the
// game must be playable on from it (coins, hints, pictures, the next level), and what it saves must
// load back to the same state.

#include "GameManager.h"
#include "GameSettingsNaming.h"
#include "SaveFile.h"
#include "SavedFields.h"

#include "stage/core/Log.h"
#include "stage/io/FileUtils.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The game's settings names, before anything reads the settings.
[[maybe_unused]] const bool kSettingsNamed = (nameGameSettings(), true);

using testing_support::savedFields;

const std::string& dataFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexiview-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        stage::setLogSink([](stage::LogLevel, std::string_view, std::string_view) {}, true);
        stage::FileUtils::shared().setWritablePath(pattern);
        return stage::FileUtils::shared().writablePath();
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using G = GameManager;
    const std::string path = dataFolder() + "game.save";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    GameManager& game = *GameManager::sharedGameManager();
    G::restore = false;
    G::wordsLoaded = 3;
    if (!game.loadGameFromFile()) __builtin_trap();
    if (G::imageOpened[2] != 1 || (G::rated != 0 && G::rated != 1)) __builtin_trap();
    for (const unsigned char flag : G::imageOpened)
        if (flag > 1) __builtin_trap();

    const std::array<int, kSaveFieldCount> loaded = savedFields();
    if (!game.saveGameToFile()) __builtin_trap();
    if (!game.loadGameFromFile() || savedFields() != loaded) __builtin_trap();

    // Play on from whatever the file held: nothing may read outside the tables or overflow.
    game.newGame();
    // Level 0 plays the first row; any other level must lie in the table.
    if (G::level < 0 || G::level > G::wordsLoaded) __builtin_trap();
    game.getMoney();
    game.openImage(1001);
    game.openOneLetter(false);
    game.invisRemoveLetters(false);
    game.lexiView();
    game.nextLevel();
    return 0;
}
