// The picture board's and the sticker's layout members: the right classes bind, a node of the wrong
// class raises the "Assert error" box and leaves the member empty, other names are refused.

#include "GameLoaders.h"
#include "QVImageLayer.h"
#include "Sticker.h"

#include "LogCapture.h"
#include "TestPaths.h"

#include "stage/io/FileUtils.h"
#include "stage/layout/LayoutReader.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

// Reads small layouts through the game screen's real loader library and looks at the message boxes
// the host has recorded. The resource root is shared by the whole process, so it is kept in
// SetUp() and put back in TearDown() for the tests that follow.
class PictureBoardBindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = stage::FileUtils::shared().resourceRoot();
        stage::FileUtils::shared().setResourceRoot(testing_support::resourcesPath());
    }
    void TearDown() override { stage::FileUtils::shared().setResourceRoot(previousRoot_); }

    // The children are JSON text placed inside the root's array, so several would need commas
    // between them. Check the result before using its root.
    stage::LayoutRead read(const std::string& rootClass, const std::string& children) {
        const std::string text =
            R"({"version": 1, "root": {"class": ")" + rootClass + R"(", "children": [)" + children + "]}}";
        return stage::LayoutReader(gameScreenLoaderLibrary()).readText(text, "inline.stgb");
    }

    stage::TestHost host;

  private:
    std::string previousRoot_;
};

// These three stop after a comma with the object still open, so they are valid JSON only once
// boundTo() has closed them.
const std::string kSprite = R"({"class": "Sprite", "properties": {"file": "ui/sticker_coin.png"}, )";
const std::string kLabel = R"({"class": "Label", )";
const std::string kNode = R"({"class": "Node", )";

// boundTo(kNode, "m_topBar") gives {"class": "Node", "member": {"name": "m_topBar"}}.
std::string boundTo(const std::string& node, const std::string& member) {
    return node + R"("member": {"name": ")" + member + R"("}})";
}

// Each member gets a node of a class it does not accept. Despite its name, m_labelIcon does not
// take a Label.
TEST_F(PictureBoardBindingTest, StickerMembersOfTheWrongClassRaiseTheAssertBox) {
    struct Row {
        std::string member, node;
        // The number the box must show at the end of its text: 18 gives "line:18". It is part of
        // the expected message and does not follow the source by itself.
        int line;
    };
    const Row rows[] = {
        {"m_sprite", kLabel, 18},
        {"m_label", kSprite, 19},
        {"m_labelIcon", kLabel, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        // The record keeps growing from row to row, and the check below compares the whole list.
        stage::MessageBox::clearRecord();
        const stage::LayoutRead layout = read("Sticker", boundTo(row.node, row.member));
        ASSERT_TRUE(layout) << layout.error;
        // A cast to a reference throws if the root is not a Sticker, so the test fails here and
        // does not go on with a null pointer.
        const auto& sticker = dynamic_cast<const Sticker&>(*layout.root);
        EXPECT_EQ(sticker.sprite(), nullptr);
        EXPECT_EQ(sticker.label(), nullptr);
        EXPECT_EQ(sticker.labelIcon(), nullptr);
        const stage::MessageBoxMessage expected{
            "Assert error", "jni/../../Classes/Sticker function:bindMember line:" + std::to_string(row.line)};
        // Comparing the full list also shows that no second box was raised.
        EXPECT_EQ(host.messageBoxes(), std::vector<stage::MessageBoxMessage>{expected});
    }
}

TEST_F(PictureBoardBindingTest, BoardMembersOfTheWrongClassRaiseTheAssertBox) {
    struct Row {
        std::string member;
        int line;
    };
    // A plain Node is the wrong class for both members, so the rows differ only in the name and
    // the number in the text.
    for (const Row& row : {Row{"m_imageNodesTag", 20}, Row{"m_imageContainersTag", 21}}) {
        SCOPED_TRACE(row.member);
        stage::MessageBox::clearRecord();
        ASSERT_TRUE(read("QVImageLayer", boundTo(kNode, row.member)));
        const stage::MessageBoxMessage expected{"Assert error",
                                                "jni/../../Classes/QVImageLayer function:bindMember line:" +
                                                    std::to_string(row.line)};
        EXPECT_EQ(host.messageBoxes(), std::vector<stage::MessageBoxMessage>{expected});
    }
}

TEST_F(PictureBoardBindingTest, TheShippedLayoutsBindEveryMember) {
    stage::MessageBox::clearRecord();
    // Has to exist before the layouts are read, as it collects the warnings of that reading.
    testing_support::LogCapture log(stage::LogLevel::Warning);
    // Kept in a variable because `bound` below refers to a node that this result holds.
    const stage::LayoutRead sticker =
        stage::LayoutReader(gameScreenLoaderLibrary()).readFile(Sticker::kLayoutFile);
    ASSERT_TRUE(sticker) << sticker.error;
    const auto& bound = dynamic_cast<const Sticker&>(*sticker.root);
    EXPECT_NE(bound.sprite(), nullptr);
    EXPECT_NE(bound.label(), nullptr);
    EXPECT_NE(bound.labelIcon(), nullptr);
    // The board finds the price label by child order: the first child of the sticker's first child.
    EXPECT_EQ(bound.children()[0]->children()[0], bound.label());

    EXPECT_TRUE(stage::LayoutReader(gameScreenLoaderLibrary()).readFile(QVImageLayer::kLayoutFile));
    EXPECT_TRUE(host.messageBoxes().empty());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// A name that neither class knows is no error: the layout is still read, and one warning names the
// member.
TEST_F(PictureBoardBindingTest, OtherNamesAreRefused) {
    for (const char* rootClass : {"Sticker", "QVImageLayer"}) {
        SCOPED_TRACE(rootClass);
        testing_support::LogCapture log(stage::LogLevel::Warning);
        ASSERT_TRUE(read(rootClass, boundTo(kNode, "m_topBar")));
        // Asserted, not only expected, because the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("nobody binds member 'm_topBar'"), std::string::npos) << log.lines()[0];
    }
}

} // namespace
