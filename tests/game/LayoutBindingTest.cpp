// The screens' member bindings: a node of the wrong class leaves the member empty and shows the
// "Assert error" box with the class's source, the binding function and the member's line.

#include "ScreenFixture.h"

#include "GameLayer.h"
#include "GameLoaders.h"
#include "MainMenuLayer.h"
#include "TopBar.h"

#include <stage/layout/LayoutReader.h>
#include <stage/platform/MessageBox.h>

namespace {

class LayoutBinding : public testing_support::ScreenTest {};

// Each row reads a tiny layout whose root has one plain Node child carrying the member's name. The
// name is recognised but the class does not fit, so the member stays null and one box is recorded.
TEST_F(LayoutBinding, AMemberGivenTheWrongClassStaysEmptyAndRaisesTheAssertBox) {
    const struct Row {
        const char* rootClass;
        const char* member;
        const char* text;
    } rows[] = {
        {"GameLayer", "m_imageLayer", "jni/../../Classes/GameLayer function:bindMember line:27"},
        {"GameLayer", "m_topBar", "jni/../../Classes/GameLayer function:bindMember line:30"},
        {"TopBar", "m_levelLabel", "jni/../../Classes/TopBar function:bindMember line:33"},
        {"TopBar", "m_scoreLabel", "jni/../../Classes/TopBar function:bindMember line:34"},
        {"TopBar", "m_moneyLabel", "jni/../../Classes/TopBar function:bindMember line:35"},
        {"TopBar", "m_soundOffButton", "jni/../../Classes/TopBar function:bindMember line:37"},
        {"TopBar", "m_soundOnButton", "jni/../../Classes/TopBar function:bindMember line:38"},
        {"MainMenuLayer", "m_imageLayer", "jni/../../Classes/MainMenuLayer function:bindMember line:24"},
        {"MainMenuLayer", "mAnimationManager", "jni/../../Classes/MainMenuLayer function:bindMember line:25"},
        {"ImageLayer", "m_imageNodesTag", "jni/../../Classes/ImageLayer function:bindMember line:18"},
        {"ImageLayer", "m_imageContainersTag", "jni/../../Classes/ImageLayer function:bindMember line:19"},
    };
    stage::NodeLoaderLibrary library = gameScreenLoaderLibrary();
    // One library has to build all four root classes in the table, so the two loaders from the
    // menu's library are added to the game screen's.
    for (const char* name : {"MainMenuLayer", "ImageLayer"})
        library.registerLoader(name, mainMenuLoaderLibrary().loaderFor(name));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.rootClass) + " " + row.member);
        // The record is compared as a whole below, so a box left by the previous row would fail
        // this one.
        stage::MessageBox::clearRecord();
        // For the first row this gives a GameLayer root with a single child of class Node bound as
        // m_imageLayer.
        const std::string document = std::string(R"({"version": 1, "root": {"class": ")") + row.rootClass +
                                     R"(", "children": [{"class": "Node", "member": {"name": ")" +
                                     row.member + R"("}}]}})";
        stage::LayoutRead read = stage::LayoutReader(library).readText(document, "inline");
        // A member of the wrong class does not fail the read; the tree is still built and
        // returned.
        ASSERT_TRUE(read);
        EXPECT_EQ(stage::MessageBox::record(),
                  (std::vector<stage::MessageBoxMessage>{{"Assert error", row.text}}));
        // Only the GameLayer rows pass this cast. One getter is null because its node was refused,
        // the other because the layout never names that member.
        if (auto* screen = dynamic_cast<GameLayer*>(read.root.get())) {
            EXPECT_EQ(screen->getTopBar(), nullptr);
            EXPECT_EQ(screen->getImageLayer(), nullptr);
        }
    }
}

TEST_F(LayoutBinding, TheShippedLayoutsBindEveryMemberAndAnUnknownNameIsRefused) {
    GameLayer* screen = GameLayer::buildShared();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getTopBar(), nullptr);
    EXPECT_NE(screen->getImageLayer(), nullptr);
    EXPECT_NE(screen->getAnimationManager(), nullptr);
    TopBar* bar = screen->getTopBar();
    // The explicit element type converts the label and button pointers to a common base, which a
    // plain braced list could not deduce.
    for (stage::Node* member :
         std::initializer_list<stage::Node*>{bar->levelLabel(), bar->scoreLabel(), bar->moneyLabel(),
                                             bar->soundOffButton(), bar->soundOnButton()})
        EXPECT_NE(member, nullptr);
    // Non-null members alone would not show a complaint raised along the way; the empty record
    // does.
    EXPECT_TRUE(stage::MessageBox::record().empty());

    // False means the name is not one this object binds, which differs from a known name with a
    // wrong class: that raises a box.
    EXPECT_FALSE(screen->bindMember(screen, "m_letterLayer", bar));
    // m_topBar is a name the layer knows, but the target passed is the bar, so the layer has to
    // decline it.
    EXPECT_FALSE(screen->bindMember(bar, "m_topBar", bar)) << "only the layer's own members";
    EXPECT_FALSE(screen->resolveMenuSelector(screen, "onGoBack:"));
    EXPECT_FALSE(bar->resolveMenuSelector(screen, "onGoBack:"));
}

} // namespace
