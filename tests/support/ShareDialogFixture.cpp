#include "ShareDialogFixture.h"

#include "ChildPath.h"
#include "FriendsDialogLayer.h"
#include "GameLayer.h"
#include "MainMenuLayer.h"

#include <stage/io/SharedStorage.h>

#include <gtest/gtest.h>

namespace testing_support {

void ShareDialogTest::SetUp() {
    ScreenTest::SetUp();
    // Replaces any earlier card, so a repeated SetUp starts with an empty folder.
    card_.emplace();
    std::string folder = card_->path();
    folder.pop_back(); // the card's folder is named without its trailing '/'
    stage::setSharedCardFolder(folder);
}

void ShareDialogTest::TearDown() {
    // The address is put back before the scratch folder goes, so it never names a removed folder.
    stage::setSharedCardFolder("/mnt/sdcard");
    card_.reset();
    ScreenTest::TearDown();
}

GameLayer* ShareDialogTest::playLevelOne() {
    MainMenuLayer* menu = startToMenu("en");
    EXPECT_NE(menu, nullptr);
    if (!menu) return nullptr;
    GameLayer* screen = playLevel(*menu, 1);
    host->advanceSeconds(1.0); // the game screen's "Enter" brings its buttons in
    return screen;
}

void ShareDialogTest::tapShareButton(GameLayer& screen) {
    // A position in the game screen's layout, which has to follow changes to the order of its
    // nodes.
    stage::Node* share = childAtPath(&screen, {4, 0, 1});
    ASSERT_NE(share, nullptr);
    tapNode(*share);
    host->advanceSeconds(0.7); // the push, then the dialog's "Enter"
}

FriendsDialogLayer* ShareDialogTest::openShareDialog() {
    GameLayer* screen = playLevelOne();
    if (!screen) return nullptr;
    tapShareButton(*screen);
    return openDialog();
}

FriendsDialogLayer* ShareDialogTest::openDialog() {
    // The dialog arrives in a scene of its own pushed over the game, so it is found only once that
    // scene is running.
    stage::Scene* scene = stage::Director::shared().runningScene();
    if (!scene) return nullptr;
    for (stage::Node* child : scene->children())
        if (auto* dialog = dynamic_cast<FriendsDialogLayer*>(child)) return dialog;
    return nullptr;
}

stage::Node* ShareDialogTest::shareButton(int tag) {
    stage::Node* panel = childAtPath(openDialog(), {1});
    // Only direct children of the panel are matched by tag.
    return panel ? panel->childByTag(tag) : nullptr;
}

} // namespace testing_support
