#pragma once
// The share dialog, read from "stageboard/Lexiview/FriendsDialogLayer01.stgb" (class name
// "DialogLayer"): asks the player's friends for help with the current puzzle. Each of its four share
// buttons takes a picture of the game screen without the dialog, writes it to the shared card and asks
// the host to share it by e-mail, SMS, Twitter or Facebook; the dialog stays open. The close button and
// the back key close it.
//
// While it is open `GameManager::touchState` is 1, which keeps the game screen's own buttons still.
//
// Ownership: the running scene holds the dialog from opening until it removes itself.
// Threading: main thread.

#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/nodes/ControlButton.h>
#include <stage/scene/Layer.h>

#include <string>

class FriendsDialogLayer : public stage::Layer, public stage::MemberBinder, public stage::SelectorResolver {
  public:
    static constexpr const char* kLayoutFile = "stageboard/Lexiview/FriendsDialogLayer01.stgb";
    /// The file the host expects the shared picture in (see `screenshotPath`).
    static constexpr const char* kScreenshotFile = "///mnt/sdcard/screenshot.jpg";
    /// Share button tags: e-mail, SMS, Twitter, Facebook.
    static constexpr int kEmailTag = 1000;
    static constexpr int kSmsTag = 1001;
    static constexpr int kTwitterTag = 1002;
    static constexpr int kFacebookTag = 1003;

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// The game screen's share button: opens the dialog over the running scene and pushes that scene
    /// once more. Does nothing while a dialog is open or a letter is being placed or judged. A layout
    /// file that gives no dialog ends the application.
    static void showOverRunningScene();
    /// Where a share press writes the picture: the shared card's "screenshot.jpg", or the same name in
    /// the writable folder's "sdcard/" when the card cannot be written (the host looks there too).
    static std::string screenshotPath();

    /// The dialog binds no members.
    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    /// "onClose:" for the dialog itself.
    stage::MenuHandler resolveMenuSelector(stage::Ref* target, const std::string& name) override;
    /// "onClick:" for the dialog itself.
    stage::ControlHandler resolveControlSelector(stage::Ref* target, const std::string& name) override;

    /// A share button: saves the screenshot, then asks the host function of the button's tag.
    void onClick(stage::Node* sender, stage::ControlEvent event);
    void onClose(stage::Node* sender);
    void onBackKey() override;

  protected:
    FriendsDialogLayer();

  private:
    /// The running scene without this dialog, saved as the share picture.
    void saveScreenshot();
    void close();
};

class FriendsDialogLayerLoader : public stage::LayerLoader {
  public:
    static FriendsDialogLayerLoader* loader() { return stage::makeLoader<FriendsDialogLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<FriendsDialogLayer>(); }
};
