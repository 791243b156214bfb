#include "FriendsDialogLayer.h"

#include "ChildPath.h"
#include "DialogLayout.h"
#include "GameManager.h"
#include "InterfaceJNI.h"
#include "Localisation.h"

#include <stage/io/SharedStorage.h>
#include <stage/nodes/Label.h>
#include <stage/render/RenderTarget.h>
#include <stage/scene/Director.h>
#include <stage/scene/Scene.h>

#include <array>

namespace {

// Accepts null, so the results of childAtPath can go straight in.
void centreAnchor(stage::Node* node) {
    if (node) node->setAnchorPoint({0.5f, 0.5f});
}

/// The places the layout's contract fixes: the panel is the root's second child; in it the background
/// comes first, the title and the text at 2 and 3, the two button groups at 4 and 5.
constexpr ChildPath<1> kFixedPanel{1};
constexpr std::size_t kFixedBackground = 0;
constexpr std::array<std::size_t, 2> kFixedTexts = {2, 3};
constexpr std::array<std::size_t, 2> kFixedButtonGroups = {4, 5};

/// The panel: its background centred, its title and text localised, and the first pieces of its two
/// button groups centred.
void localisePanel(stage::Node& dialog) {
    stage::Node* panel = childAtPath(&dialog, kFixedPanel);
    if (!panel) return;
    const stage::Dictionary table = loadLocalTable();
    centreAnchor(childAtPath(panel, {kFixedBackground}));
    for (std::size_t position : kFixedTexts) {
        stage::Node* node = childAtPath(panel, {position});
        centreAnchor(node);
        if (auto* label = dynamic_cast<stage::Label*>(node))
            label->setString(localisedText(table, label->string()));
    }
    for (std::size_t position : kFixedButtonGroups)
        centreAnchor(childAtPath(panel, {position, 0}));
}

void shareByTag(int tag) {
    switch (tag) {
    case FriendsDialogLayer::kEmailTag:
        InterfaceJNI::sendEmail();
        break;
    case FriendsDialogLayer::kSmsTag:
        InterfaceJNI::sendSms();
        break;
    case FriendsDialogLayer::kTwitterTag:
        InterfaceJNI::sendTwit();
        break;
    case FriendsDialogLayer::kFacebookTag:
        InterfaceJNI::postMessageToFB();
        break;
    default:
        break; // a button of no channel: the picture is written all the same
    }
}

} // namespace

FriendsDialogLayer::FriendsDialogLayer() {
    setBackKeyEnabled(true);
}

std::string FriendsDialogLayer::screenshotPath() {
    return stage::sharedStoragePath(kScreenshotFile);
}

// ---- opening and closing ------------------------------------------------------------------------

void FriendsDialogLayer::showOverRunningScene() {
    // A touch state above 0 or a running check means the screen is busy, so a second press cannot
    // open a second dialog.
    if (GameManager::touchState > 0 || GameManager::checking) return;
    // Raised before the layout is read, so the failure path below has to take it back.
    ++GameManager::touchState;
    playClickSound();

    const stage::LayoutRead read =
        readDialogLayout(kLayoutFile, "DialogLayer", FriendsDialogLayerLoader::loader());
    if (read.animationManager) read.animationManager->runTimeline("Enter");
    auto* dialog = dialogAtRoot<FriendsDialogLayer>(read, kLayoutFile);
    if (!dialog) {
        --GameManager::touchState;
        stage::Director::shared().end(); // the game cannot go on without its own files
        return;
    }
    // The texts are replaced before the dialog reaches the scene. The call after this needs its
    // leading colons, because the static member of the same name hides the free function.
    localisePanel(*dialog);
    ::showOverRunningScene(*dialog);
}

void FriendsDialogLayer::close() {
    // Set to 0 rather than counted down, so the game screen's buttons are free again whatever
    // value the state had reached. It happens before the pop, because the game screen reads the
    // state when it enters again.
    GameManager::touchState = 0;
    closeOverRunningScene(*this);
}

void FriendsDialogLayer::onClose(stage::Node*) {
    playClickSound();
    close();
}

void FriendsDialogLayer::onBackKey() {
    // Closes without the click sound that the close button makes.
    close();
}

// ---- binding --------------------------------------------------------------------------------------

bool FriendsDialogLayer::bindMember(stage::Ref*, const std::string&, stage::Ref*) {
    return false;
}

stage::MenuHandler FriendsDialogLayer::resolveMenuSelector(stage::Ref* target, const std::string& name) {
    // Only names aimed at this dialog are answered; the colon is part of the name and the
    // comparison is exact.
    if (target != this || name != "onClose:") return {};
    return [this](stage::Node* sender) { onClose(sender); };
}

stage::ControlHandler FriendsDialogLayer::resolveControlSelector(stage::Ref* target,
                                                                 const std::string& name) {
    if (target != this || name != "onClick:") return {};
    return [this](stage::Node* sender, stage::ControlEvent event) { onClick(sender, event); };
}

// ---- sharing --------------------------------------------------------------------------------------

void FriendsDialogLayer::onClick(stage::Node* sender, stage::ControlEvent) {
    // The open dialog itself accounts for 1, so only a higher value blocks the share buttons.
    if (GameManager::touchState > 1) return;
    playClickSound();
    // The picture is written before the host is asked, because the host picks it up from the file.
    saveScreenshot();
    if (sender) shareByTag(sender->tag());
}

void FriendsDialogLayer::saveScreenshot() {
    stage::Scene* scene = stage::Director::shared().runningScene();
    // Without a running scene no picture is taken, but onClick still goes on to ask the host.
    if (!scene) return;
    const bool wasVisible = isVisible();
    // The dialog is a child of the captured scene and would appear in the picture, so it is hidden
    // just for the capture. Its earlier visibility is put back before the file is written, whether
    // or not the capture gave an image.
    setVisible(false);
    std::optional<stage::Image> picture = stage::captureToImage(*scene);
    setVisible(wasVisible);
    // A picture that cannot be written is no reason to keep the player from sharing: the host is asked
    // all the same (the save has logged why).
    if (picture) picture->saveToFile(screenshotPath(), {.format = stage::ImageType::Jpeg});
}
