#pragma once
// The game screen as the player gets it, for scene-level tests: the real layout and classes on a
// headless host with a manual clock, a word table of simple levels, and pictures of known sizes and
// colours both where the game ships them and in the writable folder.
//
// Shipped pictures are 200 x 200 pixels and downloaded ones 300 x 300, so a picture's size tells which
// folder it came from. Picture slot i of every level is called "p<i>" (with ".jpg" except in Italian,
// where the game appends it).

#include "GameLayer.h"
#include "GameStateFixture.h"
#include "QVImageLayer.h"
#include "TestPaths.h"

#include "stage/testing/RecordingSoundBackend.h"
#include "stage/testing/TestHost.h"

#include <optional>
#include <string>

namespace testing_support {

class PictureBoardScreenTest : public GameStateTest {
  protected:
    static constexpr int kShippedPicturePixels = 200;
    static constexpr int kDownloadedPicturePixels = 300;

    void SetUp() override;
    void TearDown() override;

    /// `rows` levels of the word "SUN" in `language`, pictures "p0".."p3".
    void loadLevels(const char* language, int rows);
    /// Writes the four pictures into the shipped folder of `language` and into the writable folder.
    void providePictures(const char* language);
    /// Reads the game screen, puts it in a running scene and runs its first frame.
    void openGameScreen(stage::TestHostOptions options = {});
    /// The game screen leaves the stage and enters it again (a dialog opening or closing).
    void passAgain();

    GameLayer& screen() { return *screen_; }
    QVImageLayer& board();
    stage::Node& container(int tag);
    /// The container's picture sprite (tagged as the container).
    stage::Node& picture(int tag);
    /// The container's sticker; null for container 1000.
    stage::Node* sticker(int tag);
    /// Where the container's centre is on screen, in design points.
    stage::Vec2 centreOf(int tag);
    void tapPicture(int tag) { host->tap(centreOf(tag)); }
    /// Whether the sound effect was asked for since the last `sounds->clear()`.
    bool played(const std::string& path) const;

    std::optional<stage::TestHost> host;
    stage::RecordingSoundBackend* sounds = nullptr;

  private:
    ScratchFolder resources_;
    std::string previousResourceRoot_;
    stage::RefPtr<GameLayer> screen_;
    stage::RefPtr<stage::Node> scene_;
};

} // namespace testing_support
