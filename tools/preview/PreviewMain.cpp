// The layout previewer: reads a layout as the game would on a given screen and in a given language,
// lets its timeline run for a while, and writes a PNG of what the player would see.

#include "GameApplication.h"
#include "GameManager.h"
#include "GameSettingsNaming.h"
#include "Localisation.h"
#include "PreviewOptions.h"
#include "StandInClasses.h"

#include "stage/io/FileUtils.h"
#include "stage/layout/LayoutReader.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/Director.h"
#include "stage/scene/GraphicsView.h"
#include "stage/scene/Scene.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The game's own screen set-up on the chosen frame.
void setUpScreen(const preview::PreviewOptions& options) {
    stage::GraphicsView& view = stage::GraphicsView::shared();
    view.setFrameSize(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight));
    stage::Director& director = stage::Director::shared();
    director.setGraphicsView(&view);
    director.setContentScaleFactor(GameApplication::contentScaleFor(view.frameSize()));
    GameApplication::chooseDesignResolution();
    director.setFrameRenderer(std::make_unique<stage::SoftwareRenderer>());
}

// Every label whose text is a key of the language's table shows the table's text, as the screens do
// with the labels they know.
void localise(stage::Node& node, const stage::Dictionary& table) {
    localiseLabel(&node, table);
    for (stage::Node* child : node.children())
        localise(*child, table);
}

void runFor(double seconds) {
    stage::Director& director = stage::Director::shared();
    const auto frames = static_cast<long>(std::ceil(seconds / director.frameInterval() - 1e-6));
    for (long i = 0; i < frames; ++i)
        director.mainLoop(static_cast<float>(director.frameInterval()));
}

int writePreview(const preview::PreviewOptions& options) {
    stage::FileUtils::shared().setResourceRoot(options.resourceRoot);
    setUpScreen(options);

    stage::NodeLoaderLibrary library = stage::NodeLoaderLibrary::withEngineLoaders();
    preview::registerStandIns(library, options.layoutFile);
    stage::LayoutReader reader(library);
    const stage::LayoutRead read = reader.readFile(options.layoutFile);
    if (!read) return 1; // the reader has logged why
    GameManager* game = GameManager::sharedGameManager();
    std::snprintf(game->language, sizeof game->language, "%s", options.language.c_str());
    localise(*read.root, loadLocalTable());

    stage::Director& director = stage::Director::shared();
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(read.root.get());
    director.runWithScene(scene);
    runFor(director.frameInterval()); // the first frame: the scene enters
    if (!options.timeline.empty()) read.animationManager->runTimeline(options.timeline);
    runFor(options.seconds);
    stage::Director::markChanged(); // the last frame is drawn whatever ran before it
    runFor(director.frameInterval());

    const auto* renderer = dynamic_cast<const stage::SoftwareRenderer*>(director.frameRenderer());
    const bool saved = renderer && renderer->frameBuffer().toImage().saveToFile(options.output);
    if (saved) std::printf("%s: %dx%d\n", options.output.c_str(), options.frameWidth, options.frameHeight);
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    nameGameSettings();
    std::string error;
    const std::optional<preview::PreviewOptions> options = preview::parsePreviewOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const int status = writePreview(*options);
    stage::Director::shared().reset();
    return status;
}
