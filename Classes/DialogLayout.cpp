#include "DialogLayout.h"

#include "Localisation.h"

#include <stage/core/Log.h>
#include <stage/nodes/ControlButton.h>
#include <stage/nodes/Menu.h>
#include <stage/scene/Director.h>
#include <stage/scene/Scene.h>
#include <stage/sound/SoundEngine.h>

stage::LayoutRead readDialogLayout(const std::string& file, const std::string& className,
                                   stage::NodeLoader* loader) {
    // The library is built anew for each read, so two dialogs can use the same class name with
    // different loaders.
    stage::NodeLoaderLibrary library = stage::NodeLoaderLibrary::withEngineLoaders();
    library.registerLoader(className, loader);
    stage::LayoutReader reader(library);
    return reader.readFile(file);
}

void reportWrongRootClass(const std::string& file) {
    STAGE_LOG_ERROR("Dialog", "%s: the root is not the dialog's class", file.c_str());
}

void takeTouchesBeforeMenus(stage::Node& dialog) {
    // A lower number is served first, so one below the menus' priority puts the button ahead of
    // them. The walk covers the whole subtree, so buttons added after it keep their own priority.
    if (auto* button = dynamic_cast<stage::ControlButton*>(&dialog))
        button->setTouchPriority(stage::Menu::kTouchPriority - 1);
    for (stage::Node* child : dialog.children())
        takeTouchesBeforeMenus(*child);
}

void showOverRunningScene(stage::Node& dialog) {
    stage::Director& director = stage::Director::shared();
    stage::Scene* scene = director.runningScene();
    takeTouchesBeforeMenus(dialog);
    scene->addChild(&dialog);
    director.pushScene(scene);
}

void removeDialog(stage::Node& dialog) {
    // The caller is usually one of the dialog's own handlers: the dialog lives on to the frame's end.
    dialog.retain();
    // The pair leaves the reference count unchanged once the pool is drained; without it, removal
    // could free the dialog while its handler is still running.
    dialog.autorelease();
    dialog.removeFromParent(true);
}

void closeOverRunningScene(stage::Node& dialog) {
    // Removal comes before the pop, so the scene comes back without the dialog in it.
    removeDialog(dialog);
    stage::Director::shared().popScene();
}

void playClickSound() {
    stage::SoundEngine::shared().playEffect("sounds/click.mp3");
}

void localiseButtonTitle(stage::Node* node, const stage::Dictionary& table) {
    // The cast also gives null for a null node, so a missing child can be passed in directly.
    auto* button = dynamic_cast<stage::ControlButton*>(node);
    if (!button) return;
    localiseNormalTitle(*button, table);
    if (stage::Label* title = button->titleLabel()) title->setAnchorPoint({0.5f, 0.5f});
}
