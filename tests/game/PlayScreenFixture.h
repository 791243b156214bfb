#pragma once
// Scene tests of the play screen: the real game screen read from its layout, with the letter board
// and the level-complete screen, on a headless host with a manual clock and recorded sounds.
//
// The level's pool is in file order (tile j shows pool letter j), so a test knows which tile holds
// which letter.

#include "GameLayer.h"
#include "GameStateFixture.h"
#include "LetterLayer.h"
#include "WinLayer.h"

#include <stage/nodes/Label.h>
#include <stage/scene/Scene.h>
#include <stage/testing/RecordingSoundBackend.h>
#include <stage/testing/TestHost.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class PlayScreenTest : public GameStateTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Reads `words` as the word list of `language`, starts the game at `level` and shows the game
    /// screen over a menu scene, as the play button does.
    void play(const std::string& words, int level = 1, stage::TestHostOptions options = {},
              const char* language = "en");

    void tapTile(int tile);
    void tapSlot(int slot);
    void tapClearButton();
    /// Taps the tiles in order, each after the one before has landed.
    void placeTiles(std::initializer_list<int> tiles);

    stage::Node* slot(int i) const;
    stage::Node* tile(int j) const;
    stage::Node* mirror(int i) const;
    std::string slotText(int i) const;
    std::string mirrorText(int i) const;
    std::string tileText(int j) const;
    /// Runs frames until `sound` plays; false when it has not within two seconds.
    bool advanceUntilSound(const std::string& sound);
    /// Every sound played since the last call, oldest first.
    std::vector<std::string> takeSounds();
    /// The level-complete screen when it is the running scene's layer.
    WinLayer* winScreen() const;
    bool gameScreenRunning() const;

    std::unique_ptr<stage::TestHost> host;
    stage::RecordingSoundBackend* sounds = nullptr;
    GameLayer* screen = nullptr;
    LetterLayer* board = nullptr;
    stage::RefPtr<stage::Scene> menuScene;

  private:
    void tapAt(stage::Node* node);
};

/// The letter label of a slot, tile or word-row piece.
stage::Label* letterLabelOf(stage::Node* piece);

} // namespace testing_support
