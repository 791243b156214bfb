// The layout previewer: reads a layout as the game would on a given screen and in a given language,
// lets its timeline run for a while, and writes a PNG of what the player would see.

#include "GameSettingsNaming.h"
#include "PreviewOptions.h"
#include "StandInClasses.h"

#include "stage/io/Dictionary.h"
#include "stage/io/FileUtils.h"
#include "stage/layout/LayoutReader.h"
#include "stage/nodes/Label.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/Director.h"
#include "stage/scene/GraphicsView.h"
#include "stage/scene/Scene.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The game's screen set-up: a 320 x 480 design, exact fit on squat screens, no border on tall ones,
// and 2x art on screens taller than 640 pixels.
void setUpScreen(const preview::PreviewOptions& options) {
    stage::GraphicsView& view = stage::GraphicsView::shared();
    view.setFrameSize(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight));
    const float ratio = static_cast<float>(options.frameHeight) / static_cast<float>(options.frameWidth);
    view.setDesignResolutionSize(
        320, 480, ratio < 1.4f ? stage::ResolutionPolicy::ExactFit : stage::ResolutionPolicy::NoBorder);
    stage::Director& director = stage::Director::shared();
    director.setGraphicsView(&view);
    director.setContentScaleFactor(options.frameHeight > 640 ? 2.0f : 1.0f);
    director.setFrameRenderer(std::make_unique<stage::SoftwareRenderer>());
}

// Labels whose text is a key of the language's table show the table's text, as the screens do.
void localise(stage::Node& node, const stage::Dictionary& table) {
    if (auto* label = dynamic_cast<stage::Label*>(&node)) {
        if (std::optional<std::string> text = table.text(label->string())) label->setString(*text);
    }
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
    localise(*read.root, stage::Dictionary::fromFile(options.language + "/local.xml"));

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
