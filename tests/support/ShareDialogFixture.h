#pragma once
// The share dialog over the real game screen: the game is played at level 1 (shipped pictures), the
// share button is tapped, and the shared card is a scratch folder of the test's own.

#include "ScreenFixture.h"
#include "TestPaths.h"

#include <optional>
#include <string>

class FriendsDialogLayer;

namespace testing_support {

class ShareDialogTest : public ScreenTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Plays level 1 and waits until the game screen's buttons have come in.
    GameLayer* playLevelOne();
    /// Taps the game screen's share button and plays the dialog's opening.
    void tapShareButton(GameLayer& screen);
    /// Both of the above; the dialog that opened, or null.
    FriendsDialogLayer* openShareDialog();
    /// The dialog in the running scene, or null.
    static FriendsDialogLayer* openDialog();
    /// The dialog's button with `tag`, or null.
    static stage::Node* shareButton(int tag);

    std::string screenshotFile() const { return card_->path() + "screenshot.jpg"; }

  private:
    std::optional<ScratchFolder> card_;
};

} // namespace testing_support
