#include "PictureBoardFixture.h"

#include "GameLoaders.h"

#include "stage/io/FileUtils.h"
#include "stage/io/Image.h"
#include "stage/layout/LayoutReader.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"

#include <filesystem>

namespace testing_support {

namespace {

/// Picture slot i is drawn in its own colour: red, green, blue, yellow.
stage::Image::Pixel slotColour(int slot) {
    constexpr stage::Image::Pixel kColours[] = {
        {220, 40, 40, 255}, {40, 200, 60, 255}, {40, 80, 220, 255}, {240, 210, 40, 255}};
    // There is no range check: slot must be 0 to 3.
    return kColours[slot];
}

void writePicture(const std::string& path, int pixels, stage::Image::Pixel colour) {
    stage::Image image(pixels, pixels);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
            image.setPixel(x, y, colour);
    ASSERT_TRUE(image.saveToFile(path)) << path;
}

} // namespace

void PictureBoardScreenTest::SetUp() {
    GameStateTest::SetUp();
    // The shipped files the screen needs, beside picture folders of the test's own.
    namespace fs = std::filesystem;
    // Language folders are not linked, so shipped pictures come from providePictures alone. The
    // paths are joined by plain concatenation and so must end in a separator.
    for (const char* folder : {"ui", "stageboard", "fonts", "sounds"})
        fs::create_directory_symlink(resourcesPath() + folder, resources_.path() + folder);
    previousResourceRoot_ = stage::FileUtils::shared().resourceRoot();
    stage::FileUtils::shared().setResourceRoot(resources_.path());
}

void PictureBoardScreenTest::TearDown() {
    screen_ = nullptr;
    scene_ = nullptr;
    host.reset();
    stage::FileUtils::shared().setResourceRoot(previousResourceRoot_);
    GameStateTest::TearDown();
}

void PictureBoardScreenTest::loadLevels(const char* language, int rows) {
    const bool italian = std::string(language) == "it";
    std::string text;
    for (int row = 0; row < rows; ++row) {
        // With English a row reads "SUN SUNABCDEFGHIJK p0.jpg p1.jpg p2.jpg p3.jpg"; with Italian
        // the names are p0 to p3.
        text += "SUN SUNABCDEFGHIJK";
        for (int slot = 0; slot < 4; ++slot)
            text += " p" + std::to_string(slot) + (italian ? "" : ".jpg");
        text += "\n";
    }
    loadWords(language, text);
}

void PictureBoardScreenTest::providePictures(const char* language) {
    const std::string shipped = resources_.path() + language + "/images/";
    std::filesystem::create_directories(shipped);
    for (int slot = 0; slot < 4; ++slot) {
        // The file on disk has its ".jpg" for Italian too, as only the word table leaves it out.
        const std::string name = "p" + std::to_string(slot) + ".jpg";
        writePicture(shipped + name, kShippedPicturePixels, slotColour(slot));
        writePicture(stage::FileUtils::shared().writablePath() + name, kDownloadedPicturePixels,
                     slotColour(slot));
    }
}

void PictureBoardScreenTest::openGameScreen(stage::TestHostOptions options) {
    // emplace destroys the host of an earlier call first, which lets a test open the screen
    // repeatedly in a loop.
    host.emplace(options);
    sounds = &stage::RecordingSoundBackend::install();
    stage::LayoutReader reader(gameScreenLoaderLibrary());
    stage::LayoutRead read = reader.readFile(GameLayer::kLayoutFile);
    ASSERT_TRUE(read) << read.error;
    // The RefPtr keeps the screen alive once `read` goes out of scope; a root of another class
    // gives null and fails the next line.
    screen_ = dynamic_cast<GameLayer*>(read.root.get());
    ASSERT_TRUE(screen_);
    screen_->setAnimationManager(read.animationManager.get());
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(screen_.get());
    scene_ = scene;
    stage::Director::shared().runWithScene(scene);
    host->advanceFrame();
}

void PictureBoardScreenTest::passAgain() {
    stage::Director::shared().pushScene(static_cast<stage::Scene*>(scene_.get()));
    host->advanceFrame();
}

QVImageLayer& PictureBoardScreenTest::board() {
    QVImageLayer* board = screen_->getImageLayer();
    EXPECT_TRUE(board);
    return *board;
}

stage::Node& PictureBoardScreenTest::container(int tag) {
    stage::Node* found = board().childByTag(tag);
    EXPECT_TRUE(found) << "container " << tag;
    return *found;
}

stage::Node& PictureBoardScreenTest::picture(int tag) {
    stage::Node* found = container(tag).childByTag(tag);
    EXPECT_TRUE(found) << "picture " << tag;
    return *found;
}

stage::Node* PictureBoardScreenTest::sticker(int tag) {
    return container(tag).childByTag(QVImageLayer::kStickerTag);
}

stage::Vec2 PictureBoardScreenTest::centreOf(int tag) {
    // A position is given in the parent's space, so the parent converts it; the container's own
    // zoom does not distort the result.
    const stage::Node& box = container(tag);
    return box.parent()->convertToWorldSpace(box.position());
}

bool PictureBoardScreenTest::played(const std::string& path) const {
    for (const auto& play : sounds->plays())
        if (play.path == path) return true;
    return false;
}

} // namespace testing_support
