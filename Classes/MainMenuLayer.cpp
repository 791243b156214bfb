#include "MainMenuLayer.h"

#include "GameLayer.h"
#include "GameManager.h"
#include "ImageLayer.h"
#include "MemberTable.h"

#include <stage/scene/Director.h>
#include <stage/scene/Scene.h>
#include <stage/scene/TransitionFade.h>
#include <stage/sound/SoundEngine.h>

namespace {
constexpr const char* kSource = "jni/../../Classes/MainMenuLayer";
}

MainMenuLayer::MainMenuLayer() {
    setBackKeyEnabled(true);
}

bool MainMenuLayer::bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) {
    static constexpr BoundMember<MainMenuLayer> kMembers[] = {
        boundMember<&MainMenuLayer::m_imageLayer>("m_imageLayer", 24),
        boundMember<&MainMenuLayer::mAnimationManager>("mAnimationManager", 25),
    };
    return bindByTable<MainMenuLayer>(*this, kMembers, target, name, value, kSource);
}

stage::ControlHandler MainMenuLayer::resolveControlSelector(stage::Ref* target, const std::string& name) {
    // An empty handler tells the caller that the name is not resolved here.
    if (target != this || name != "onClick") return {};
    return [this](stage::Node* sender, stage::ControlEvent event) { onClick(sender, event); };
}

void MainMenuLayer::onClick(stage::Node*, stage::ControlEvent) {
    GameLayer* game = GameLayer::buildShared();
    // A second tap within the frame finds the game screen already in the scene on its way in.
    if (game && game->parent()) return;
    stage::SoundEngine::shared().playEffect("sounds/click.mp3");
    // This comes after the parent check, so a second tap cannot start the new game over while the
    // screen fades in.
    GameManager::sharedGameManager()->newGame();
    stage::Scene* scene = stage::Scene::create();
    stage::Director& director = stage::Director::shared();
    // Without a game screen there is nothing to push, so the application ends.
    if (!game) {
        director.end();
        return;
    }
    if (stage::AnimationManager* animation = game->getAnimationManager()) animation->runTimeline("Enter");
    scene->addChild(game);
    director.pushScene(stage::TransitionFade::create(0.5f, scene, stage::Color3B::Black));
}

void MainMenuLayer::onBackKey() {
    // With the touch state above zero the key does nothing: no save and no exit.
    if (GameManager::touchState > 0) return;
    GameManager::sharedGameManager()->saveGameToFile();
    stage::Director::shared().end();
}
