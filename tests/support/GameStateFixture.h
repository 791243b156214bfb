#pragma once
// A fresh game state for every test: the class-wide members back at their first values, an empty word
// table, the language set, the data folder pointed at a scratch folder of the test's own, and the
// picture downloader at a closed port of the process (ClosedPort.h).

#include "GameManager.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <string>

namespace testing_support {

class GameStateTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    GameManager& game() { return *GameManager::sharedGameManager(); }
    /// Where the game keeps its save: in the writable folder, wherever a test has put it.
    std::string savePath() const;
    void writeSaveFile(const std::string& text) const;
    std::string readSaveFile() const;
    /// Installs `text` as the downloaded words file of `language` and reads it into the table.
    void loadWords(const char* language, const std::string& text);

  private:
    ScratchFolder data_;
};

} // namespace testing_support
