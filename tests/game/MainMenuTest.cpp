// The main menu: its pictures, the play button, the back key and the localised button title.

#include "ScreenFixture.h"

#include "ChildPath.h"
#include "GameLayer.h"
#include "GameLoaders.h"
#include "ImageLayer.h"
#include "MainMenuLayer.h"

#include <stage/io/FileUtils.h>
#include <stage/io/Image.h>
#include <stage/layout/LayoutReader.h>
#include <stage/nodes/ControlButton.h>
#include <stage/nodes/Sprite.h>
#include <stage/scene/TransitionFade.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using G = GameManager;
using testing_support::resourcesPath;

// The tests start with startToMenu() and reach the play button by its place in the layout, {3, 0,
// 1}, counted from zero. Reordering the menu's children breaks these paths.
class MainMenu : public testing_support::ScreenTest {};

// One entry per container, in child order. The picture is found under the placeholder's tag, which
// it takes over. An entry is null where the node is not a sprite, for example a placeholder that
// was not replaced, so callers check before use.
std::vector<stage::Sprite*> menuPictures(MainMenuLayer& menu) {
    std::vector<stage::Sprite*> pictures;
    for (stage::Node* container : menu.getImageLayer()->children())
        pictures.push_back(dynamic_cast<stage::Sprite*>(container->childByTag(ImageLayer::kPlaceholderTag)));
    return pictures;
}

TEST_F(MainMenu, EachContainerShowsTheLanguagesPictureOfItsNumber) {
    MainMenuLayer* menu = startToMenu("fr");
    ASSERT_NE(menu, nullptr);
    const std::vector<stage::Sprite*> pictures = menuPictures(*menu);
    ASSERT_EQ(pictures.size(), 4u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_NE(pictures[i], nullptr) << i;
        // Only the end of the name is compared, since the folder before it depends on the resource
        // root. Index 0 belongs to MainMenuImage1.jpg.
        EXPECT_TRUE(
            pictures[i]->texture()->name().ends_with("fr/MainMenuImage" + std::to_string(i + 1) + ".jpg"));
        EXPECT_FLOAT_EQ(pictures[i]->contentSize().width * pictures[i]->scaleX(), 120)
            << "fitted to its place";
    }
}

// The 200 wide picture is shrunk to the placeholder's 100, a scale of 100 / 200 = 0.5, and the
// placeholder's own 0.8 is not applied. The 100 wide one already fits and takes over the 0.8.
TEST_F(MainMenu, APictureTakesThePlaceholdersWidthOrItsScaleWhenAsWide) {
    const struct Row {
        int pictureWidth;
        float expectedScale;
    } rows[] = {{200, 0.5f}, {100, 0.8f}}; // over a placeholder 100 wide with scale 0.8
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pictureWidth);
        testing_support::ScratchFolder resources;
        std::filesystem::create_directories(resources.path() + "zz");
        ASSERT_TRUE(
            stage::Image(row.pictureWidth, 50).saveToFile(resources.path() + "zz/MainMenuImage1.jpg"));
        // The root and the language have to be set before the layout is read and shown, so that
        // the picture is looked for at zz/MainMenuImage1.jpg in the scratch folder.
        stage::FileUtils::shared().setResourceRoot(resources.path());
        std::strcpy(game().language, "zz");
        stage::LayoutRead read = stage::LayoutReader(mainMenuLoaderLibrary())
                                     .readText(R"({"version": 1,
            "root": {"class": "ImageLayer", "children": [{"class": "Node", "children": [{"class": "Node",
              "properties": {"tag": 100, "size": [100, 60], "scale": 0.8, "anchor": [0.5, 0.25], "position": [7, 9]}}]}]}})",
                                               "inline menu");
        ASSERT_TRUE(read);
        stage::Scene* scene = stage::Scene::create();
        scene->addChild(read.root.get());
        stage::Director::shared().runWithScene(scene);
        // The layer has to be on stage for a frame before the picture is looked up.
        host->advanceFrame();
        auto* picture = dynamic_cast<stage::Sprite*>(read.root->children()[0]->childByTag(100));
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->scaleX(), row.expectedScale);
        EXPECT_FLOAT_EQ(picture->scaleY(), row.expectedScale);
        // Anchor and position come from the placeholder. The values are unusual on purpose, so
        // defaults could not pass for them.
        EXPECT_EQ(picture->anchorPoint(), stage::Vec2(0.5f, 0.25f));
        EXPECT_EQ(picture->position(), stage::Vec2(7, 9));
        EXPECT_EQ(read.root->children()[0]->childCount(), 1u) << "the placeholder is gone";
        // At the end of the loop body, not at its start: the screens are taken down while this
        // row's scratch folder still exists, as it goes away with the body.
        TearDown();
        SetUp();
    }
}

TEST_F(MainMenu, PlayPushesTheSameGameScreenEveryTimeAndThePicturesStayPut) {
    MainMenuLayer* menu = startToMenu();
    ASSERT_NE(menu, nullptr);
    // Position and scale are noted before the game screen is pushed, to be compared after the
    // return. Fitting the pictures a second time on entering again would show up as a difference.
    std::vector<std::pair<stage::Vec2, float>> placed;
    for (stage::Sprite* picture : menuPictures(*menu))
        placed.emplace_back(picture->position(), picture->scaleX());
    // The game screen already exists when the menu opens. Play pushes this object and builds no
    // new one.
    stage::Node* builtAtStart = G::nodeGameLayer;
    ASSERT_NE(builtAtStart, nullptr);

    tapNode(*childAtPath(menu, {3, 0, 1}));
    host->advanceFrame();
    // One frame after the tap the fade is the running scene, and the game screen's Enter timeline
    // already plays underneath it.
    EXPECT_NE(dynamic_cast<stage::TransitionFade*>(stage::Director::shared().runningScene()), nullptr);
    EXPECT_EQ(dynamic_cast<GameLayer*>(builtAtStart)->getAnimationManager()->runningTimeline(), "Enter");
    EXPECT_EQ(sounds->plays().front().path, "sounds/click.mp3");
    // Long enough for the fade to end and leave the game screen's own scene running.
    host->advanceSeconds(0.55);
    EXPECT_EQ(runningLayer<GameLayer>(), builtAtStart);
    EXPECT_EQ(stage::Director::shared().sceneStackSize(), 2u) << "the menu stays below";

    host->pressBack();
    host->advanceSeconds(0.1);
    ASSERT_EQ(runningLayer<MainMenuLayer>(), menu);
    const std::vector<stage::Sprite*> again = menuPictures(*menu);
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i]->position(), placed[i].first);
        EXPECT_FLOAT_EQ(again[i]->scaleX(), placed[i].second);
    }
    EXPECT_EQ(pressPlay(*menu), builtAtStart);
}

// The second push of the same node would put a third scene on the stack. The click is counted as
// well, because the ignored tap must not make a sound either.
TEST_F(MainMenu, ASecondTapOnPlayBeforeTheGameScreenArrivesDoesNothing) {
    MainMenuLayer* menu = startToMenu();
    ASSERT_NE(menu, nullptr);
    stage::Node& play = *childAtPath(menu, {3, 0, 1});
    tapNode(play);
    tapNode(play); // the same frame: the first tap's scene is still on its way
    host->advanceSeconds(0.55);
    EXPECT_EQ(runningLayer<GameLayer>(), G::nodeGameLayer);
    EXPECT_EQ(stage::Director::shared().sceneStackSize(), 2u);
    const auto& plays = sounds->plays();
    EXPECT_EQ(std::count_if(plays.begin(), plays.end(),
                            [](const auto& play) { return play.path == "sounds/click.mp3"; }),
              1);
}

TEST_F(MainMenu, TheBackKeySavesAndClosesUnlessADialogCountIsUp) {
    // With 1 the back key must neither save nor end the game; with 0 it must do both. The
    // comparisons with touchState == 0 below cover the two cases with the same lines.
    for (int touchState : {1, 0}) {
        SCOPED_TRACE(touchState);
        TearDown();
        SetUp();
        ASSERT_NE(startToMenu(), nullptr);
        // The start may have left a save file. Without removing it, the check below could not tell
        // whether the back key wrote it.
        std::filesystem::remove(savePath());
        G::touchState = touchState;
        host->pressBack();
        EXPECT_EQ(std::filesystem::exists(savePath()), touchState == 0);
        EXPECT_EQ(stage::Director::shared().isEndRequested(), touchState == 0);
    }
}

TEST_F(MainMenu, ThePlayButtonCarriesTheLanguagesTitle) {
    const std::pair<const char*, const char*> rows[] = {{"ru", "ИГРАТЬ"}, {"en", "PLAY"}, {"de", "SPIELEN"}};
    for (const auto& [language, title] : rows) {
        SCOPED_TRACE(language);
        TearDown();
        SetUp();
        MainMenuLayer* menu = startToMenu(language);
        ASSERT_NE(menu, nullptr);
        auto* button = dynamic_cast<stage::ControlButton*>(childAtPath(menu, {3, 0, 1}));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->titleForState(stage::ControlState::Normal), title);
        // The title sits slightly off the centre, which would be 0.5 by 0.5.
        EXPECT_EQ(button->titleLabel()->anchorPoint(), stage::Vec2(0.49f, 0.51f));
    }
}

// The menu's fourth child is an empty node here, so the path to the play button leads nowhere and
// the menu has to open without it.
TEST_F(MainMenu, AMenuWithoutTheButtonsPlaceStillOpens) {
    testing_support::ScratchFolder resources;
    std::filesystem::create_directories(resources.path() + "stageboard/Lexiview");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the game reads it.
    std::ofstream(resources.path() + "stageboard/Lexiview/MainMenuLayer011.stgb") << R"({"version": 1,
        "root": {"class": "MainMenuLayer", "children": [{"class": "Node"}, {"class": "Node"}, {"class": "Node"},
                                                      {"class": "Node"}]}})";
    // The scratch folder replaces the whole resource root, so whatever else the start reads has to
    // be copied in. The game screen's layouts are among it because that screen is built along with
    // the menu.
    std::filesystem::copy(resourcesPath() + "stageboard/Lexiview/GameLayer011.stgb",
                          resources.path() + "stageboard/Lexiview/GameLayer011.stgb");
    std::filesystem::copy(resourcesPath() + "stageboard/Lexiview/TopBar01.stgb",
                          resources.path() + "stageboard/Lexiview/TopBar01.stgb");
    for (const char* folder : {"ui", "fonts"})
        std::filesystem::copy(resourcesPath() + folder, resources.path() + folder);
    // The language folder is copied with its subfolders; the plain copy above takes only the files
    // directly inside "ui" and "fonts".
    std::filesystem::copy(resourcesPath() + "en", resources.path() + "en",
                          std::filesystem::copy_options::recursive);
    stage::FileUtils::shared().setResourceRoot(resources.path());
    EXPECT_NE(startToMenu("en"), nullptr);
    EXPECT_FALSE(stage::Director::shared().isEndRequested());
}

} // namespace
