// The share dialog's buttons against a real VM: each share channel reaches its host function, with the
// screenshot written just before; a button of no channel writes the picture and calls nothing.

#include "ShareDialogFixture.h"
#include "TestJvm.h"

#include "FriendsDialogLayer.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testing_support::drainHostCalls;

class ShareButtons : public testing_support::ShareDialogTest {
  protected:
    void SetUp() override {
        testing_support::testJvm();
        ShareDialogTest::SetUp();
        drainHostCalls();
    }
};

TEST_F(ShareButtons, EachChannelCallsItsHostFunctionAfterThePictureIsWritten) {
    FriendsDialogLayer* dialog = openShareDialog();
    ASSERT_NE(dialog, nullptr);
    const struct Row {
        int tag;
        const char* hostReceived;
    } rows[] = {
        {FriendsDialogLayer::kEmailTag, "openEmail()"},
        {FriendsDialogLayer::kSmsTag, "openSms()"},
        {FriendsDialogLayer::kTwitterTag, "openTwitter()"},
        {FriendsDialogLayer::kFacebookTag, "openFB()"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hostReceived);
        std::filesystem::remove(screenshotFile());
        stage::Node* button = shareButton(row.tag);
        ASSERT_NE(button, nullptr);
        tapNode(*button);
        host->advanceFrame();
        EXPECT_EQ(drainHostCalls(), row.hostReceived);
        EXPECT_TRUE(std::filesystem::exists(screenshotFile()));
    }

    std::filesystem::remove(screenshotFile());
    stage::Node* stray = stage::Node::create();
    stray->setTag(1004);
    dialog->onClick(stray, stage::ControlEvent::TouchUpInside);
    EXPECT_EQ(drainHostCalls(), "");
    EXPECT_TRUE(std::filesystem::exists(screenshotFile()));
}

} // namespace
